#pragma once

#include <QStringList>

// Network interfaces in the system's order, each as its address text, and
// whether the machine is connected at all.
class NetworkInfo {
public:
  virtual ~NetworkInfo() = default;
  virtual QStringList interfaceAddresses() const = 0;
  virtual bool isConnected() const = 0;
};
