#include "platform/ModulePaths.h"
#include "platform/ProgramModule.h"
#include "support/LoneUpdater.h"
#include "support/TestEnvironment.h"
#include "texts/UpdateTxt.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QtTest>

// Where the update module cannot be loaded, a check fails with the updater's
// own report, and the program goes on. The executable lies in a folder of
// its own (tests/CMakeLists.txt), where the test puts what stands in the
// module's place.
class TestUpdateModuleMissing : public QObject {
  Q_OBJECT
  TestEnvironment env;
  const QString modulePath = ProgramModule::besideProgram(ModulePaths::Update);

  void clearModulePlace() {
    QDir(modulePath).removeRecursively();
    QFile::remove(modulePath);
  }

private slots:
  void initTestCase() {
    QVERIFY(QDir().mkpath(QFileInfo(modulePath).absolutePath()));
    clearModulePlace();
  }
  void cleanup() { clearModulePlace(); }

  void aModuleThatCannotLoadFailsTheCheck_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("not a library") << QStringLiteral("text");
    QTest::newRow("a library without the entry") << QStringLiteral("other");
  }
  void aModuleThatCannotLoadFailsTheCheck() {
    QFETCH(QString, what);
    if (what == QLatin1String("folder")) {
      QVERIFY(QDir().mkpath(modulePath));
    } else if (what == QLatin1String("text")) {
      QFile file(modulePath);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("not a shared object\n");
    } else if (what == QLatin1String("other")) {
      // A real shared object that is not the update module: the one this
      // process has loaded already, so that nothing of it starts twice.
      QVERIFY(QFile::link(QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                              QStringLiteral("/libQt6Core.so.6"),
                          modulePath));
    }
    LoneUpdater lone;
    lone.updater.InitUpdater();
    QVERIFY(lone.updater.UpdaterOK());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skirmora-update")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("update failed")));
    const QString answer = lone.checkFromTheMenu();
    QCOMPARE(answer, lone.live.texts[UpdateTxt::CheckFailed].arg(
                         lone.live.texts[UpdateTxt::ReasonIncomplete]));
    QCOMPARE(lone.updater.phase(), Updater::Phase::Idle);
  }
};

QTEST_MAIN(TestUpdateModuleMissing)
#include "tst_update_module_missing.moc"
