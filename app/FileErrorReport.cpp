#include "app/FileErrorReport.h"

#include "platform/FileRef.h"
#include "platform/MsgBox.h"
#include "texts/TextModule.h"

namespace {

// The entry that names each of the known error codes.
Txt namedError(int code) {
  switch (code) {
  case FileError::DestinationMissing:
    return Txt::DestNotExist;
  case FileError::NotFound:
    return Txt::FileNotFound;
  case FileError::AccessDenied:
    return Txt::AccessDenied;
  case FileError::OutOfMemory:
    return Txt::OutOfMemory;
  case FileError::InUse:
    return Txt::FileInUse;
  case FileError::InvalidName:
    return Txt::InvalidName;
  default:
    return Txt::Count;
  }
}

} // namespace

bool FileErrorReport::AfficheFileError(FileRef &f) {
  const int code = f.lastError();
  if (code == FileError::None)
    return true;
  TrouveFileErreur(f, code);
  return false;
}

void FileErrorReport::TrouveFileErreur(FileRef &f, int code) {
  const Txt named = namedError(code);
  QString message;
  if (named != Txt::Count) {
    message = f.displayName() + QLatin1Char('\n') + texts_[named];
  } else {
    // The unknown-error text ends with a blank in English and French, so two
    // blanks stand before the parenthesis there and one in German.
    message = texts_[Txt::IOErrorFile] + f.displayName() + QLatin1Char('\n') +
              texts_[Txt::UnknownIOError] + QStringLiteral(" (") + QString::number(code) +
              QStringLiteral(").");
  }
  msgBox_.styled(message, MsgStyle::Exclamation,
                         texts_[Txt::Warning] + QStringLiteral(" !"));
}
