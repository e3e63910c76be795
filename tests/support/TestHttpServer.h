#pragma once

#include <QByteArray>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>

// A small HTTP server on 127.0.0.1 for the update tests, over TLS or plain.
// The TLS form makes a self-signed certificate for 127.0.0.1 with the openssl
// command when it starts; it is trusted only through certificatePem(), never
// by the system.
class TestHttpServer : public QTcpServer {
  Q_OBJECT
public:
  struct Response {
    int status = 200;
    QByteArray body;
    QByteArray extraHeaders;   // each line ending with \r\n
    qint64 contentLength = -1; // -1: the body's size
    bool stall = false;        // send the head, then nothing, and keep the line open
    // When set, the body goes out `trickleChunk` bytes at a time, one chunk
    // every `trickle`.
    std::chrono::milliseconds trickle{0};
    qsizetype trickleChunk = 1;
  };

  enum class Transport { Tls, Plain };
  explicit TestHttpServer(Transport transport, QObject *parent = nullptr);

  // Listens on 127.0.0.1 at `port` (0: a free one); false (with a reason)
  // on failure.
  bool start(QString *why = nullptr, quint16 port = 0);
  QUrl url(const QString &path) const;
  // The certificate to trust, as the engine's configuration takes it:
  // trusting it trusts this server and nothing else.
  QByteArray certificatePem() const { return certificate_.toPem(); }

  QMap<QString, Response> routes; // by path; anything else is a 404
  // When set, a path without a route names a regular file in this folder
  // (no sub-folders), read at each request.
  QString folder;
  QStringList requested; // paths, in order

protected:
  void incomingConnection(qintptr descriptor) override;

private:
  void answer(QTcpSocket *socket);
  void trickle(QTcpSocket *socket, const Response &response, qsizetype sent);
  Response fromFolder(const QString &path) const;
  bool makeCertificate(QString *why);

  Transport transport_;
  QTemporaryDir dir_;
  QSslCertificate certificate_;
  QSslKey key_;
};
