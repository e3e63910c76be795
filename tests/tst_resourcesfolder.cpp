#include "platform/Resources.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Where the program finds its pictures and sound, from where its executable
// lies: the build tree, or an install under any prefix.
class TestResourcesFolder : public QObject {
  Q_OBJECT
private slots:
  void foundFromTheExecutable_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build tree") << QStringList{QStringLiteral("bin"), QStringLiteral("Resources")}
                                << QStringLiteral("Resources");
    QTest::newRow("prefix install")
        << QStringList{QStringLiteral("bin"), QStringLiteral("share/skirmora")}
        << QStringLiteral("share/skirmora");
    QTest::newRow("neither: the install path is the one reported")
        << QStringList{QStringLiteral("bin")} << QStringLiteral("share/skirmora");
  }
  void foundFromTheExecutable() {
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir root;
    for (const QString &f : folders)
      QVERIFY(QDir(root.path()).mkpath(f));
    QCOMPARE(Resources::folderFor(root.filePath(QStringLiteral("bin/skirmora"))),
             QDir::cleanPath(root.filePath(expected)));
  }
};

QTEST_GUILESS_MAIN(TestResourcesFolder)
#include "tst_resourcesfolder.moc"
