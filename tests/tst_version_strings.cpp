/*
 * Checks how version strings are weighed into integers and how components are compared by those
 * weights, with every message caught by a RecordingMsgBox instead of being displayed. Each data
 * row is a version string, its expected weight and whether it is malformed. A malformed string
 * weighs 0 and shows exactly one information box. CheckComponentVersion warns only when its own
 * weight is below the current one, and it weighs both strings first. The updater's own check must
 * stay silent while both of its constants are equal.
 */
#include "support/FakeDesktop.h"
#include "update/TSUUpdater.h"
#include "update/VersionString.h"

#include <QtTest>

class TstVersionStrings : public QObject {
  Q_OBJECT
private slots:
  void weightedValue_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("malformed");
    // The weight is major×100 + minor×10 + patch: 2×100 + 1×10 + 3 = 213.
    QTest::newRow("2.1.3") << "2.1.3" << 213 << false;
    QTest::newRow("2.0.9") << "2.0.9" << 209 << false;
    QTest::newRow("2.0.0") << "2.0.0" << 200 << false;
    // 1×100 + 10×10 + 0 = 200, so a two-digit minor carries into the major's place.
    QTest::newRow("1.10.0 weighs as 2.0.0") << "1.10.0" << 200 << false;
    QTest::newRow("1.9.9") << "1.9.9" << 199 << false;
    // A field with no leading number adds nothing: 2×100 + 0×10 + 3 = 203.
    QTest::newRow("non-numeric field counts 0") << "2.x.3" << 203 << false;
    // Only the digits before the "b" count: 3×100 + 1×10 + 2 = 312.
    QTest::newRow("leading number of a field") << "3.1b.2" << 312 << false;
    QTest::newRow("empty fields") << ".." << 0 << false;
    // Leading blanks are skipped and signs are honoured: 2×100 − 1×10 + 3 = 193.
    QTest::newRow("blanks and sign") << " 2.-1.+3" << 193 << false;
    // The expected weight is the largest Int32 value, not a wrapped one.
    QTest::newRow("beyond Int32 stops at its end") << "99999999999.0.0" << 2147483647 << false;
    // Exactly three fields are required; any other count weighs 0 and shows one box.
    QTest::newRow("two fields") << "2.1" << 0 << true;
    QTest::newRow("four fields") << "2.1.3.4" << 0 << true;
    QTest::newRow("empty") << "" << 0 << true;
  }
  void weightedValue() {
    QFETCH(QString, version);
    QFETCH(int, value);
    QFETCH(bool, malformed);
    // Records each box requested, with its text, style and title, in `shown`, in the order they
    // were asked for.
    RecordingMsgBox box;
    QCOMPARE(VersionStringToInt(version, box), value);
    if (!malformed) {
      QVERIFY(box.shown.isEmpty());
      return;
    }
    QCOMPARE(box.shown.size(), 1);
    // The text carries the version exactly as it was passed, with no trimming.
    QCOMPARE(box.shown[0].text,
             QStringLiteral("This version string: ") + version + " is not correctly formated");
    QCOMPARE(box.shown[0].style, MsgStyle::Information);
    QCOMPARE(box.shown[0].title, QString());
  }

  void componentCheck_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("messages");
    const QString warning = QStringLiteral("Warning !\nTSUUpdater version: (%1) is not current "
                                           "version: (%2).");
    QTest::newRow("equal") << "2.0.0"
                           << "2.0.0" << QStringList();
    QTest::newRow("newer") << "2.0.1"
                           << "2.0.0" << QStringList();
    // %1 is the component's own version and %2 the current one.
    QTest::newRow("older") << "1.9.9"
                           << "2.0.0" << QStringList{warning.arg("1.9.9", "2.0.0")};
    // The weights cannot tell these apart, so no warning.
    QTest::newRow("1.10.0 against 2.0.0") << "1.10.0"
                                          << "2.0.0" << QStringList();
    // The weighing reports the bad format first; the warning follows because 0 is below 200. The
    // list is compared in order, so that order is part of the test.
    QTest::newRow("malformed own counts 0")
        << "2.0"
        << "2.0.0"
        << QStringList{"This version string: 2.0 is not correctly formated",
                       warning.arg("2.0", "2.0.0")};
  }
  void componentCheck() {
    QFETCH(QString, own);
    QFETCH(QString, current);
    QFETCH(QStringList, messages);
    RecordingMsgBox box;
    // The prefix goes after "Warning !\n" and before the own version in the warning text.
    CheckComponentVersion(QStringLiteral("TSUUpdater version: ("), own, current, box);
    QStringList texts;
    // Every box the check shows must be a titleless information box; only the texts are gathered
    // for comparison.
    for (const RecordingMsgBox::Shown &shown : box.shown) {
      QCOMPARE(shown.style, MsgStyle::Information);
      QCOMPARE(shown.title, QString());
      texts << shown.text;
    }
    QCOMPARE(texts, messages);
  }

  void updaterSelfCheckIsQuiet() {
    QCOMPARE(QString::fromUtf16(TSUUpdater::OwnVersion), QStringLiteral("2.0.0"));
    QCOMPARE(QString::fromUtf16(TSUUpdater::CurrentVersion), QStringLiteral("2.0.0"));
    RecordingMsgBox box;
    TSUUpdater updater(box);
    // Both constants weigh 200, so there is neither a format box nor a warning.
    updater.CheckVersion();
    QVERIFY(box.shown.isEmpty());
  }
};

QTEST_MAIN(TstVersionStrings)
#include "tst_version_strings.moc"
