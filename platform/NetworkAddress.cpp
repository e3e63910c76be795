#include "platform/NetworkAddress.h"

#include "platform/NetworkInfo.h"

void NetworkAddress::GetNetworkInterface() {
  const QString noAddress = QString::fromUtf16(NoAddress);
  bool found = false;
  for (const QString &address : network_.interfaceAddresses()) {
    address_ = address;
    if (address != noAddress) {
      found = true;
      break;
    }
  }
  if (!found)
    address_ = QString::fromUtf16(Unknown);
  connected_ = network_.isConnected();
  // An address without a connection leads nowhere: it is not shown either.
  if (!connected_)
    address_ = QString::fromUtf16(Unknown);
}
