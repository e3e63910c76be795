#include "update/BuiltEngineConfig.h"

#include "update/UpdateConfig.h"

EngineConfig BuiltEngineConfig(const AppVersion &running) {
  EngineConfig config;
  config.feedUrl = QUrl(QString::fromUtf16(UpdateConfig::AppcastUrl), QUrl::StrictMode);
  config.publicKey = QString::fromUtf16(UpdateConfig::PublicKey);
  config.runningVersion = {running.major, running.minor, running.patch, running.build};
  return config;
}
