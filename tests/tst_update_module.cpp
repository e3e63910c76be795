#include "support/LoneUpdater.h"
#include "support/TestEnvironment.h"
#include "texts/UpdateTxt.h"

#include <QFile>
#include <QtTest>

namespace {
// Which of the update module's libraries are mapped into this process.
QStringList moduleLibrariesMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly))
    qFatal("cannot read /proc/self/maps");
  const QByteArray mapped = maps.readAll();
  QStringList found;
  for (const char *library : {"/libQt6Network.so", "/libcrypto.so", "/libarchive.so"})
    if (mapped.contains(library))
      found << QString::fromLatin1(library + 1);
  return found;
}
} // namespace

// The updater's network, cryptography and archive libraries come with the
// update module, at the first check: a run that never checks never maps
// them. The test links none of them itself (tests/CMakeLists.txt).
class TestUpdateModule : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void theLibrariesComeWithTheFirstCheck() {
    LoneUpdater lone;
    lone.updater.InitUpdater();
    QVERIFY(lone.updater.UpdaterOK());
    QCOMPARE(moduleLibrariesMapped(), QStringList());

    const QString answer = lone.checkFromTheMenu();
    // Nothing answers on the loopback's port 9: the check fails as any
    // unreachable server makes it fail, with the module loaded.
    QVERIFY2(answer.contains(lone.live.texts[UpdateTxt::ReasonNetwork]), qPrintable(answer));
    QCOMPARE(moduleLibrariesMapped(),
             QStringList({"libQt6Network.so", "libcrypto.so", "libarchive.so"}));

    // Loaded once: a second check finds it in place.
    const QString again = lone.checkFromTheMenu();
    QVERIFY2(again.contains(lone.live.texts[UpdateTxt::ReasonNetwork]), qPrintable(again));
  }
};

QTEST_MAIN(TestUpdateModule)
#include "tst_update_module.moc"
