// An https server on 127.0.0.1 for the release-to-release test: serves the
// regular files of one folder, read afresh at each request, with a
// certificate made for this run, at the port given or a free one. Writes the
// port and the certificate to the files it is given, then serves until it is
// stopped.
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace {
bool save(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4 && args.size() != 5) {
    std::fprintf(stderr, "usage: serve_folder FOLDER PORT-FILE CERT-FILE [PORT]\n");
    return 2;
  }
  const quint16 port = args.size() == 5 ? args[4].toUShort() : 0;
  TestHttpServer server(TestHttpServer::Transport::Tls);
  server.folder = args[1];
  QString why;
  if (!server.start(&why, port)) {
    std::fprintf(stderr, "serve_folder: %s\n", qPrintable(why));
    return 1;
  }
  if (!save(args[3], server.certificatePem()) ||
      !save(args[2], QByteArray::number(server.serverPort()) + '\n')) {
    std::fprintf(stderr, "serve_folder: cannot write the port or the certificate\n");
    return 1;
  }
  return app.exec();
}
