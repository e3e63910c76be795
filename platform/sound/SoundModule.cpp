#include "platform/ModuleEntries.h"
#include "platform/sound/QtSound.h"

#include <memory>
#include <type_traits>

// ModuleEntries::MakeSound, the one symbol the program looks up in the module.
extern "C" Q_DECL_EXPORT Sound *skirmoraMakeSound() {
  return std::make_unique<QtSound>().release();
}
static_assert(std::is_same_v<decltype(&skirmoraMakeSound), ModuleEntries::Factory<Sound>>);
