#pragma once

#include <QString>

class NetworkInfo;

// The machine's local network address as text, as the About box shows it,
// and whether the machine had a connection when it was last looked for. Each
// search starts afresh; a connection gained or lost meanwhile is seen at the
// next one.
class NetworkAddress {
public:
  // Shown when no interface gives an address, or without a connection.
  static constexpr char16_t Unknown[] = u"???.???.???.???";
  // What an interface without an address reports; such an interface is
  // passed over.
  static constexpr char16_t NoAddress[] = u"0.0.0.0";

  explicit NetworkAddress(NetworkInfo &network) : network_(network) {}

  // Recomputes the address from scratch: the first interface, in the order
  // the system lists them, whose address is not "0.0.0.0".
  void GetNetworkInterface();
  // Empty before the first search.
  const QString &IPAdress() const { return address_; }
  // Whether the machine had a connection at the last search; before the
  // first one nothing says it has none.
  bool connected() const { return connected_; }

private:
  NetworkInfo &network_;
  QString address_;
  bool connected_ = true;
};
