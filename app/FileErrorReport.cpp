#include "app/FileErrorReport.h"

#include "app/HandedDocuments.h"
#include "platform/FileRef.h"
#include "platform/MsgBox.h"
#include "texts/TextModule.h"

#include <QStringList>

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

QString FileErrorReport::message(const FileRef &f, int code) const {
  const Txt named = namedError(code);
  if (named != Txt::Count)
    return f.displayName() + QLatin1Char('\n') + texts_[named];
  // The unknown-error text ends with a blank in English and French, so two
  // blanks stand before the parenthesis there and one in German.
  return texts_[Txt::IOErrorFile] + f.displayName() + QLatin1Char('\n') +
         texts_[Txt::UnknownIOError] + QStringLiteral(" (") + QString::number(code) +
         QStringLiteral(").");
}

void FileErrorReport::warn(const QString &text) {
  msgBox_.styled(text, MsgStyle::Exclamation, texts_[Txt::Warning] + QStringLiteral(" !"));
}

void FileErrorReport::TrouveFileErreur(FileRef &f, int code) {
  warn(message(f, code));
}

void FileErrorReport::reportTogether(const QList<RefusedDocument> &failures) {
  if (failures.isEmpty())
    return;
  QStringList parts;
  for (const RefusedDocument &failure : failures)
    parts << message(failure.file, failure.code);
  // A blank line between two files.
  warn(parts.join(QStringLiteral("\n\n")));
}
