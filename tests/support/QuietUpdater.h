#pragma once

#include "app/App.h"

// An updater that loads (an https feed on the loopback, a key of the right
// size) so that the start-up has nothing to say about it, for tests about
// something else. Nothing asks it to check unless the test does.
inline App::Options quietUpdater() {
  EngineConfig config;
  config.feedUrl = QUrl(QStringLiteral("https://127.0.0.1:9/appcast.xml"));
  config.publicKey = QString::fromLatin1(QByteArray(32, '\0').toBase64());
  return {.updateEngine = config};
}
