#pragma once

#include <QString>

struct AppVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
  int build = 0;
};

// What the system says about itself and about this program.
class SystemInfo {
public:
  virtual ~SystemInfo() = default;
  virtual QString osName() const = 0;
  virtual QString osVersion() const = 0;
  virtual QString executablePath() const = 0;
  virtual AppVersion version() const = 0;
};
