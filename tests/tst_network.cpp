#include "app/App.h"
#include "platform/NetworkInfo.h"
#include "platform/QtDesktop.h"
#include "support/AppProbe.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {
QList<AboutDlg *> aboutBoxes() {
  QList<AboutDlg *> out;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *about = qobject_cast<AboutDlg *>(w))
      out << about;
  return out;
}

bool isLoopback(const QString &address) {
  return address.startsWith(QStringLiteral("127.")) || address == QStringLiteral("::1");
}
} // namespace

// The local address the About box shows, and its web lines.
class TestNetwork : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void theFirstInterfaceWithAnAddressWins_data() {
    QTest::addColumn<QStringList>("interfaces");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("address");
    const QString unknown = QStringLiteral("???.???.???.???");
    QTest::newRow("first without address")
        << QStringList{"0.0.0.0", "192.0.2.7", "198.51.100.1"} << true << "192.0.2.7";
    QTest::newRow("the first one") << QStringList{"192.0.2.7", "0.0.0.0"} << true << "192.0.2.7";
    QTest::newRow("an empty text is chosen") << QStringList{"", "192.0.2.7"} << true << "";
    QTest::newRow("IPv6") << QStringList{"0.0.0.0", "2001:db8::5"} << true << "2001:db8::5";
    QTest::newRow("all without address") << QStringList{"0.0.0.0", "0.0.0.0"} << true << unknown;
    QTest::newRow("no interface") << QStringList{} << true << unknown;
    QTest::newRow("no connection") << QStringList{"192.0.2.7"} << false << unknown;
    QTest::newRow("nothing at all") << QStringList{"0.0.0.0"} << false << unknown;
  }
  void theFirstInterfaceWithAnAddressWins() {
    QFETCH(QStringList, interfaces);
    QFETCH(bool, connected);
    QFETCH(QString, address);
    FakeDesktop fake;
    fake.network.addresses = interfaces;
    fake.network.connected = connected;
    App app(fake.desktop, testResourcesFolder());
    QVERIFY(aboutBoxes().isEmpty());

    app.GetNetworkInterface();
    QCOMPARE(app.IPAdress(), address);
    // The search makes no window. The About box, made by its first use,
    // hidden, has its web lines following the connection; the mail link
    // stays.
    QVERIFY(aboutBoxes().isEmpty());
    probe(app).aboutDlg();
    QCOMPARE(aboutBoxes().size(), 1);
    AboutDlg &d = *aboutBoxes().first();
    QVERIFY(d.isHidden());
    QCOMPARE(!d.STURL().isHidden(), connected);
    QCOMPARE(!d.STUpdate().isHidden(), connected);
    QVERIFY(!d.STmailName().isHidden());
  }

  void eachCallStartsAfresh() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    fake.network.connected = false;
    app.GetNetworkInterface();
    QCOMPARE(app.IPAdress(), QStringLiteral("???.???.???.???"));
    QVERIFY(probe(app).aboutDlg().STURL().isHidden());

    fake.network.connected = true;
    fake.network.addresses = {QStringLiteral("0.0.0.0"), QStringLiteral("203.0.113.9")};
    app.GetNetworkInterface();
    QCOMPARE(app.IPAdress(), QStringLiteral("203.0.113.9"));
    // The box reads the last search when it is shown.
    QVERIFY(app._AideApropos_Action());
    QVERIFY(!probe(app).aboutDlg().STURL().isHidden());
    QVERIFY(!probe(app).aboutDlg().STUpdate().isHidden());
  }

  // A connection that came up after the start-up: checking for an update
  // looks for the address again, in a build with the updater or without it
  // (where the system that installed the program updates it), and the About
  // box shows it from then on with its web lines.
  void checkingForAnUpdateFindsTheAddressAgain() {
    FakeDesktop fake;
    fake.network.connected = false;
    // No key: the updater does not load, as in a build without it.
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = EngineConfig{}});
    app.Event_Open();
    QString address;
    bool web = false;
    fake.modal.whileShown = [&](QDialog &window) {
      if (auto *about = qobject_cast<AboutDlg *>(&window)) {
        address = about->STLocalIP().text();
        web = about->STURL().isVisible() && about->STUpdate().isVisible();
      }
    };
    probe(app).menuBar().item(QStringLiteral("AideApropos"))->trigger();
    QCOMPARE(address, QStringLiteral("Local IP adress:???.???.???.???"));
    QVERIFY(!web);

    fake.network.connected = true;
    fake.network.addresses = {QStringLiteral("0.0.0.0"), QStringLiteral("198.51.100.23")};
    probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"))->trigger();
    QCOMPARE(app.IPAdress(), QStringLiteral("198.51.100.23"));
    probe(app).menuBar().item(QStringLiteral("AideApropos"))->trigger();
    QCOMPARE(address, QStringLiteral("Local IP adress:198.51.100.23"));
    QVERIFY(web);
  }

  // The desktop's own list, on this machine: the loopback never comes before
  // an address a user would look for.
  void theSystemListPutsTheLoopbackLast() {
    QtDesktop desktop;
    const QStringList list = desktop.desktop().network.interfaceAddresses();
    qInfo() << "interfaces:" << list;
    bool loopbackSeen = false;
    for (const QString &address : list) {
      if (isLoopback(address))
        loopbackSeen = true;
      else
        QVERIFY2(!loopbackSeen, qPrintable(list.join(QLatin1Char(' '))));
    }
  }
};

QTEST_MAIN(TestNetwork)
#include "tst_network.moc"
