/*
 * Builds routing tables in the text layout the kernel uses, one for IPv4 and one for IPv6, and
 * checks whether hasDefaultRoute counts them as connected. ipv4 and ipv6 each build one row,
 * varying only the destination, the mask or prefix, the flags and the interface. The cases change
 * one of these at a time, and also feed empty tables, a table without its heading and bytes that
 * are no table at all.
 */
#include "platform/DefaultRoute.h"

#include <QtTest>

namespace {
const QByteArray Ipv4Heading =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU"
    "\tWindow\tIRTT                                                       \n";
// Gateway, counters and metric are fixed, and the row ends in padding spaces as the heading does,
// so trailing whitespace must be accepted.
QByteArray ipv4(const char *iface, const char *destination, const char *flags, const char *mask) {
  return QByteArray(iface) + '\t' + destination + "\t0100A8C0\t" + flags + "\t0\t0\t100\t" + mask +
         "\t0\t0\t0                                                                            \n";
}
QByteArray ipv6(const char *destination, const char *prefix, const char *flags, const char *iface) {
  return QByteArray(destination) + ' ' + prefix +
         " 00000000000000000000000000000000 00 fe800000000000000000000000000001 00000400 "
         "00000001 00000000 " +
         flags + "     " + iface + '\n';
}
// An all-zero destination, paired with prefix "00" in every default row.
const char *AnyV6 = "00000000000000000000000000000000";
} // namespace

// Whether the machine counts as connected, read from the kernel's routing
// tables as it lists them.
class TestDefaultRoute : public QObject {
  Q_OBJECT
private slots:
  void defaultRouteOfTheTables_data() {
    QTest::addColumn<QByteArray>("v4");
    QTest::addColumn<QByteArray>("v6");
    QTest::addColumn<bool>("connected");
    const QByteArray lan = ipv4("eth0", "0000A8C0", "0001", "00FFFFFF");
    // The local network row comes before the default one, so the default is found beyond the first
    // data row.
    QTest::newRow("IPv4 default through a gateway")
        << Ipv4Heading + lan + ipv4("eth0", "00000000", "0003", "00000000") << QByteArray() << true;
    QTest::newRow("only the local network") << Ipv4Heading + lan << QByteArray() << false;
    QTest::newRow("IPv4 default that is down")
        << Ipv4Heading + ipv4("eth0", "00000000", "0002", "00000000") << QByteArray() << false;
    QTest::newRow("IPv4 default through the loopback")
        << Ipv4Heading + ipv4("lo", "00000000", "0001", "00000000") << QByteArray() << false;
    QTest::newRow("a route to one host is no default")
        << Ipv4Heading + ipv4("eth0", "00000000", "0001", "FFFFFFFF") << QByteArray() << false;
    QTest::newRow("IPv6 default") << Ipv4Heading << ipv6(AnyV6, "00", "00450003", "wlan0") << true;
    QTest::newRow("IPv6 unreachable default on the loopback")
        << Ipv4Heading << ipv6(AnyV6, "00", "00200200", "lo") << false;
    QTest::newRow("IPv6 rejecting default elsewhere")
        << Ipv4Heading << ipv6(AnyV6, "00", "00200201", "eth0") << false;
    QTest::newRow("IPv6 network route")
        << Ipv4Heading << ipv6("fe800000000000000000000000000000", "40", "00000001", "eth0")
        << false;
    // Without the heading line the default row stands first, and the expected answer is no.
    QTest::newRow("the heading alone is no route")
        << ipv4("eth0", "00000000", "0003", "00000000") << QByteArray() << false;
    QTest::newRow("empty tables") << QByteArray() << QByteArray() << false;
    // The explicit length keeps the bytes after the embedded zero byte; the IPv6 table is 5000 '0'
    // characters with no line break.
    QTest::newRow("noise") << QByteArray("\xff\xfe\x00\x01 00000000 \t\n\n\t 0 0", 20)
                           << QByteArray(5000, '0') << false;
  }
  void defaultRouteOfTheTables() {
    QFETCH(QByteArray, v4);
    QFETCH(QByteArray, v6);
    QFETCH(bool, connected);
    QCOMPARE(hasDefaultRoute(v4, v6), connected);
  }
};

QTEST_GUILESS_MAIN(TestDefaultRoute)
#include "tst_defaultroute.moc"
