#pragma once

#include <QString>

#include <functional>
#include <utility>

class AboutDlg;
class NetworkInfo;

// The machine's local network address as text, for the About box, and the
// About box's web lines, shown only while the machine has a connection.
class NetworkAddress {
public:
  // Shown when no interface gives an address, or without a connection.
  static constexpr char16_t Unknown[] = u"???.???.???.???";
  // What an interface without an address reports; such an interface is
  // passed over.
  static constexpr char16_t NoAddress[] = u"0.0.0.0";

  struct Hooks {
    // The About box, whose web lines follow the connection.
    std::function<AboutDlg &()> aboutDlg;
  };

  NetworkAddress(NetworkInfo &network, Hooks hooks) : network_(network), hooks_(std::move(hooks)) {}

  // Recomputes the address from scratch: the first interface, in the order
  // the system lists them, whose address is not "0.0.0.0".
  void GetNetworkInterface();
  // Empty before the first query.
  const QString &IPAdress() const { return address_; }

private:
  NetworkInfo &network_;
  QString address_;
  Hooks hooks_;
};
