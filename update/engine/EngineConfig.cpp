#include "update/engine/EngineConfig.h"

bool isHttpsAddress(const QUrl &address) {
  return address.isValid() && address.scheme() == QLatin1String("https") &&
         !address.host().isEmpty();
}
