#include "platform/sound/QtSound.h"
#include "platform/sound/SoundModuleEntry.h"

// The one symbol the program looks up in the module. The caller owns the
// object from the moment it returns and destroys it while the module stays
// loaded (it is never unloaded).
extern "C" Q_DECL_EXPORT Sound *skirmoraMakeSound() {
  return std::make_unique<QtSound>().release();
}
