/*
 * Builds the update engine's configuration from the build's constants: the feed address, parsed in
 * strict mode, the public key and the running version's four fields.
 */
#include "update/UpdateSettings.h"

#include "update/UpdateConfig.h"

#include <QSslCertificate>

EngineConfig BuiltEngineConfig(const AppVersion &running) {
  EngineConfig config;
  config.feedUrl = QUrl(QString::fromUtf16(UpdateConfig::AppcastUrl), QUrl::StrictMode);
  config.publicKey = QString::fromUtf16(UpdateConfig::PublicKey);
  config.runningVersion = {running.major, running.minor, running.patch, running.build};
  const QString testCa = QString::fromUtf16(UpdateConfig::TestCaFile);
  // When a test CA file is named, TLS trusts only the certificates read from that path.
  if (!testCa.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(testCa));
    config.tls = tls;
  }
  return config;
}
