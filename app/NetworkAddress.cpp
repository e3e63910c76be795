/*
 * Takes the About box's address from the interfaces, and shows or hides the box's web lines
 * according to the connection.
 */
#include "app/NetworkAddress.h"

#include "platform/NetworkInfo.h"
#include "windows/AboutDlg.h"

#include <QLabel>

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

  AboutDlg &about = hooks_.aboutDlg();
  about.STURL().setVisible(true);
  about.STUpdate().setVisible(true);
  // Without a connection, the unknown marker replaces whatever the loop chose, and both web lines
  // are hidden.
  if (!network_.isConnected()) {
    address_ = QString::fromUtf16(Unknown);
    about.STURL().setVisible(false);
    about.STUpdate().setVisible(false);
  }
  about.hide();
}
