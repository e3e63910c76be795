#include "support/TestHttpServer.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>

TestHttpServer::TestHttpServer(Transport transport, QObject *parent)
    : QTcpServer(parent), transport_(transport) {}

bool TestHttpServer::start(QString *why, quint16 port) {
  if (transport_ == Transport::Tls && !makeCertificate(why))
    return false;
  if (!listen(QHostAddress::LocalHost, port)) {
    if (why)
      *why = errorString();
    return false;
  }
  return true;
}

bool TestHttpServer::makeCertificate(QString *why) {
  // A test-only key and certificate, made afresh for every run.
  const QString key = dir_.filePath(QStringLiteral("key.pem"));
  const QString cert = dir_.filePath(QStringLiteral("cert.pem"));
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                 QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1")});
  // A run past 30 seconds or an openssl program that cannot start both fail here, with whatever
  // the command printed as the reason.
  if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
    if (why)
      *why = QStringLiteral("openssl req failed: ") + QString::fromLocal8Bit(openssl.readAll());
    return false;
  }
  QFile keyFile(key);
  QFile certFile(cert);
  if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) {
    if (why)
      *why = QStringLiteral("cannot read the test certificate");
    return false;
  }
  key_ = QSslKey(keyFile.readAll(), QSsl::Ec);
  certificate_ = QSslCertificate(certFile.readAll());
  if (key_.isNull() || certificate_.isNull()) {
    if (why)
      *why = QStringLiteral("the test certificate does not load");
    return false;
  }
  return true;
}

QUrl TestHttpServer::url(const QString &path) const {
  const QString scheme =
      transport_ == Transport::Tls ? QStringLiteral("https") : QStringLiteral("http");
  return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(serverPort()).arg(path));
}

void TestHttpServer::incomingConnection(qintptr descriptor) {
  QTcpSocket *socket = nullptr;
  if (transport_ == Transport::Tls) {
    auto *tls = new QSslSocket(this);
    tls->setSocketDescriptor(descriptor);
    tls->setLocalCertificate(certificate_);
    tls->setPrivateKey(key_);
    tls->startServerEncryption();
    socket = tls;
  } else {
    socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
  }
  // Both kinds of socket are children of the server, so they go with it; a closed socket deletes
  // itself later.
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void TestHttpServer::answer(QTcpSocket *socket) {
  // A request may arrive over several readyRead calls, so the bytes so far are kept on the socket
  // as a property; nothing is answered before the blank line.
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  if (!request.contains("\r\n\r\n"))
    return;
  // Example: "GET /appcast.xml HTTP/1.1" splits on spaces into three parts, and the second,
  // /appcast.xml, is the path; a line without a space gives an empty path.
  const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
  const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
  requested << path;
  const auto route = routes.constFind(path);
  const Response response = route != routes.cend() ? *route : fromFolder(path);
  const qint64 length = response.contentLength >= 0 ? response.contentLength : response.body.size();
  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n" +
                    "Content-Length: " + QByteArray::number(length) + "\r\n" +
                    response.extraHeaders + "Connection: close\r\n\r\n";
  if (response.stall) {
    socket->write(head);
    return;
  }
  if (response.trickle.count() > 0) {
    socket->write(head);
    trickle(socket, response, 0);
    return;
  }
  socket->write(head + response.body);
  socket->disconnectFromHost();
}

TestHttpServer::Response TestHttpServer::fromFolder(const QString &path) const {
  const Response notFound{404, "not found", {}, -1, false};
  const QString name = path.mid(1);
  // Only a single plain name is served: an empty name, a slash, or a leading dot (which also stops
  // "..") gives the 404.
  if (folder.isEmpty() || !path.startsWith(QLatin1Char('/')) || name.isEmpty() ||
      name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
    return notFound;
  QFile file(folder + QLatin1Char('/') + name);
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
    return notFound;
  return {200, file.readAll(), {}, -1, false};
}

void TestHttpServer::trickle(QTcpSocket *socket, const Response &response, qsizetype sent) {
  if (sent >= response.body.size()) {
    socket->disconnectFromHost();
    return;
  }
  // Example: a 5-byte body with trickleChunk 2 goes out as 2, 2 and 1 bytes, one chunk per trickle
  // interval, then the connection closes.
  socket->write(response.body.mid(sent, response.trickleChunk));
  // The response is copied into the lambda because the caller's copy is gone by then; the guard
  // ends the chain once the socket is deleted or no longer connected.
  QTimer::singleShot(response.trickle, this,
                     [this, guard = QPointer<QTcpSocket>(socket), response, sent] {
                       if (guard && guard->state() == QAbstractSocket::ConnectedState)
                         trickle(guard, response, sent + response.trickleChunk);
                     });
}
