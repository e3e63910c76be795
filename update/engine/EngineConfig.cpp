/*
 * Decides which addresses may be fetched and how long an archive may take in all.
 */
#include "update/engine/EngineConfig.h"

#include <algorithm>

bool isHttpsAddress(const QUrl &address) {
  return address.isValid() && address.scheme() == QLatin1String("https") &&
         !address.host().isEmpty();
}

std::chrono::milliseconds archiveDeadline(const EngineConfig &config, qint64 length) {
  const qint64 rate = std::max<qint64>(config.overallRate, 1);
  // Split into quotient and remainder so that length times 1000 cannot overflow: 20 MiB at 32
  // KiB/s gives 640 s beyond the allowance.
  return config.archiveAllowance +
         std::chrono::milliseconds(length / rate * 1000 + length % rate * 1000 / rate);
}
