#include "update/backend/UpdateModuleEntry.h"
#include "update/engine/Ed25519.h"

// The one symbol the program looks up in the module. The module is never
// unloaded: the table and the transfers it starts stay valid to the end of
// the run.
extern "C" Q_DECL_EXPORT const UpdateModuleEntry::Table *skirmoraUpdateTable() {
  static constexpr UpdateModuleEntry::Table Table{
      .verify = &Ed25519::verify,
      .startTransfer = &HttpsTransfer::start,
      .unpackArchive = &unpackArchive,
      .checkArchiveListing = &checkArchiveListing,
  };
  return &Table;
}
