/*
 * Builds the handoff message from a request and reads one back from bytes that may arrive in
 * pieces. Encode drops paths that fail isAcceptable and keeps only the last MaxDocuments. Decode
 * checks the greeting, then an optional full-screen marker, then zero-terminated paths. It reports
 * Incomplete until the closing zero byte arrives.
 */
#include "commandline/DocumentHandoff.h"

#include <QStringDecoder>

namespace DocumentHandoff {

namespace {
constexpr QByteArrayView greeting() {
  // sizeof counts the array's terminating zero; subtracting one leaves it out of the greeting.
  return QByteArrayView(Greeting, qsizetype(sizeof(Greeting) - 1));
}

bool isAcceptableBytes(QByteArrayView bytes, QString &path) {
  if (bytes.isEmpty() || bytes.size() > MaxPathBytes || bytes.contains('\0'))
    return false;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  path = utf8(bytes);
  // The stateless decoder flags invalid UTF-8 through hasError rather than failing the call.
  return !utf8.hasError() && path.startsWith(QLatin1Char('/'));
}
} // namespace

bool isAcceptable(const QString &path) {
  // An unpaired surrogate has no UTF-8 form: it would arrive changed.
  QString back;
  return isAcceptableBytes(path.toUtf8(), back) && back == path;
}

QByteArray encode(const Request &request) {
  QStringList kept;
  for (const QString &path : request.documents)
    if (isAcceptable(path))
      kept << path;
  if (kept.size() > MaxDocuments)
    kept = kept.mid(kept.size() - MaxDocuments);
  QByteArray message = greeting().toByteArray();
  if (request.fullScreen)
    message += QByteArray(FullScreen) + '\0';
  for (const QString &path : std::as_const(kept))
    message += path.toUtf8() + '\0';
  message += '\0';
  return message;
}

Status decode(QByteArrayView received, Request &request) {
  request = {};
  if (received.size() > MaxMessageBytes)
    return Status::Refused;
  const QByteArrayView expected = greeting();
  // Only the part of the greeting that has arrived is compared, so a partial greeting is
  // Incomplete, not Refused.
  const qsizetype head = std::min(received.size(), expected.size());
  if (received.first(head) != expected.first(head))
    return Status::Refused;
  if (received.size() < expected.size())
    return Status::Incomplete;

  QByteArrayView rest = received.sliced(expected.size());
  Request arrived;
  // Only first, and once.
  const QByteArrayView fullScreen(FullScreen, qsizetype(sizeof(FullScreen)));
  if (rest.startsWith(fullScreen)) {
    arrived.fullScreen = true;
    rest = rest.sliced(fullScreen.size());
  }
  QStringList &paths = arrived.documents;
  while (!rest.isEmpty()) {
    const qsizetype end = rest.indexOf('\0');
    if (end < 0)
      // A path still arriving: already too long, it never becomes one.
      return rest.size() > MaxPathBytes ? Status::Refused : Status::Incomplete;
    // An empty entry is the closing zero byte; any byte after it refuses the message.
    if (end == 0) {
      if (rest.size() > 1)
        return Status::Refused;
      request = arrived;
      return Status::Complete;
    }
    QString path;
    if (paths.size() == MaxDocuments || !isAcceptableBytes(rest.first(end), path))
      return Status::Refused;
    paths << path;
    rest = rest.sliced(end + 1);
  }
  return Status::Incomplete;
}

} // namespace DocumentHandoff
