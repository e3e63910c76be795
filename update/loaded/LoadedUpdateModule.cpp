#include "platform/ModulePaths.h"
#include "platform/ProgramModule.h"
#include "update/backend/UpdateModuleEntry.h"
#include "update/engine/Ed25519.h"

#include <QTimer>

#include <mutex>
#include <utility>

// The program's side of the update module: the declarations the engine and
// the installer call, answered by the module, which is loaded at the first of
// them. Until then the network, cryptography and archive libraries are not
// even mapped.

namespace {

// The module's table, or null while it cannot be loaded. A failure is not
// remembered: the next check tries again, and finds a module put back since.
class UpdateModule {
public:
  const UpdateModuleEntry::Table *table() {
    // The installer unpacks on a thread of its own.
    const std::lock_guard guard(lock_);
    if (!table_) {
      if (const auto entry = module_.entry<UpdateModuleEntry::Entry>(UpdateModuleEntry::Symbol))
        table_ = entry();
    }
    return table_;
  }
  QString unavailable() const {
    return QString::fromLatin1(describe(UpdateError::ModuleUnavailable)) + QStringLiteral(": ") +
           module_.path();
  }

private:
  std::mutex lock_;
  ProgramModule module_{ProgramModule::besideProgram(ModulePaths::Update)};
  const UpdateModuleEntry::Table *table_ = nullptr;
};

UpdateModule &updateModule() {
  static UpdateModule module;
  return module;
}

// Without the module a transfer fails as any other does: once, from the
// event loop, unless cancelled first.
class UnavailableTransfer final : public HttpsTransfer {
public:
  UnavailableTransfer(QObject &owner, Done done) : HttpsTransfer(&owner), done_(std::move(done)) {
    QTimer::singleShot(0, this, [this] {
      finish({UpdateError::ModuleUnavailable, updateModule().unavailable(), {}});
    });
  }
  void cancel() override { finish({UpdateError::Cancelled, {}, {}}); }

private:
  void finish(Outcome outcome) {
    if (Done done = std::exchange(done_, {}))
      done(std::move(outcome));
  }
  Done done_;
};

InstallResult unreadable() {
  return {InstallError::ArchiveUnreadable, updateModule().unavailable()};
}

} // namespace

HttpsTransfer *HttpsTransfer::start(QObject &owner, const Request &request, Progress progress,
                                    Done done) {
  if (const auto *module = updateModule().table())
    return module->startTransfer(owner, request, std::move(progress), std::move(done));
  return new UnavailableTransfer(owner, std::move(done));
}

// A signature that cannot be checked is no valid signature.
bool Ed25519::verify(QByteArrayView publicKey, QByteArrayView signature, QByteArrayView message) {
  const auto *module = updateModule().table();
  return module && module->verify(publicKey, signature, message);
}

InstallResult unpackArchive(const QString &archivePath, const QString &destination,
                            const UnpackLimits &limits) {
  if (const auto *module = updateModule().table())
    return module->unpackArchive(archivePath, destination, limits);
  return unreadable();
}

InstallResult checkArchiveListing(QByteArrayView archive, const UnpackLimits &limits) {
  if (const auto *module = updateModule().table())
    return module->checkArchiveListing(archive, limits);
  return unreadable();
}
