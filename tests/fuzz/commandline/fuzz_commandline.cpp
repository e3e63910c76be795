// The program's command line on any arguments, and the message a second
// start hands to the running program, on any bytes. Beyond not crashing: the
// command line ends the program only with its two statuses and keeps the
// documents as given; the documents and the full-screen wish it gives travel
// to the running program unchanged, within the message's bounds; and a message the reader takes is
// exactly one the sender writes.
#include "commandline/CommandLine.h"
#include "commandline/DocumentHandoff.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void require(bool condition) {
  if (!condition)
    std::abort();
}

void commandLine(const QByteArray &bytes) {
  // The arguments: the bytes cut at each zero byte, after the program's name.
  QStringList arguments{QStringLiteral("skirmora")};
  for (const QByteArray &argument : bytes.split('\0'))
    arguments << QString::fromLocal8Bit(argument);
  const CommandLine line = readCommandLine(arguments);
  if (line.exitNow) {
    require(*line.exitNow == 0 || *line.exitNow == CommandLineStatus::Usage);
    require((*line.exitNow == 0) == line.err.isEmpty());
    require(line.documents.isEmpty());
    return;
  }
  require(line.out.isEmpty() && line.err.isEmpty());
  for (const QString &document : line.documents)
    require(arguments.contains(document));

  QStringList travelling;
  for (const QString &document : line.documents)
    if (DocumentHandoff::isAcceptable(document))
      travelling << document;
  if (travelling.size() > DocumentHandoff::MaxDocuments)
    travelling = travelling.mid(travelling.size() - DocumentHandoff::MaxDocuments);
  const QByteArray message = DocumentHandoff::encode({line.documents, line.fullScreen});
  require(message.size() <= DocumentHandoff::MaxMessageBytes);
  DocumentHandoff::Request arrived;
  require(DocumentHandoff::decode(message, arrived) == DocumentHandoff::Status::Complete);
  require(arrived == DocumentHandoff::Request{travelling, line.fullScreen});
}

void message(const QByteArray &bytes) {
  DocumentHandoff::Request request;
  const DocumentHandoff::Status status = DocumentHandoff::decode(bytes, request);
  if (status != DocumentHandoff::Status::Complete) {
    require(request == DocumentHandoff::Request{});
    return;
  }
  require(bytes.size() <= DocumentHandoff::MaxMessageBytes);
  require(request.documents.size() <= DocumentHandoff::MaxDocuments);
  for (const QString &document : std::as_const(request.documents))
    require(DocumentHandoff::isAcceptable(document));
  require(DocumentHandoff::encode(request) == bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  commandLine(bytes);
  message(bytes);
  return 0;
}
