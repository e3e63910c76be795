#include "app/settings/SettingsFile.h"

#include <QtTest>

// The preferences file on bytes: no window, no application object.
class TestSettingsFile : public QObject {
  Q_OBJECT

  static Settings everyFieldChanged() {
    Settings s;
    s.Longueur = 42.5;
    s.Unit = 3;
    s.Langage = 2;
    s.Orientation = 2;
    s.WindowTop = 61;
    s.WindowLeft = 7;
    s.RecentPaths = {QStringLiteral("/home/zo\u00eb/Docs/a.bef"), QStringLiteral("/tmp/b.ref")};
    s.RecentIndex = 1;
    s.CheckAtStart = true;
    s.AutoLangage = false;
    s.LeftBottomKey = QStringLiteral("b");
    s.RightBottomKey = QStringLiteral("\u00e9");
    return s;
  }

  // The window position is written but never read back.
  static Settings withoutPosition(Settings s) {
    s.WindowTop = 0;
    s.WindowLeft = 0;
    return s;
  }

  static QByteArray head(char version) {
    return QByteArray("PrefsVersion\n") + version +
           "\nRef Length\n100.00000\nUnits\n1\nLangage\n1\n"
           "Orientation\n2\nOld MW position\n10\n20\nNbrRecents\n1\n/tmp/a.bef\n";
  }

private slots:
  void everyFieldSurvivesARoundTrip_data() {
    QTest::addColumn<Settings>("value");
    QTest::newRow("defaults") << Settings{};
    QTest::newRow("every field changed") << everyFieldChanged();
    Settings automatic = everyFieldChanged();
    automatic.AutoLangage = true;
    automatic.Langage = 1; // what the system language gives
    QTest::newRow("automatic language") << automatic;
  }
  void everyFieldSurvivesARoundTrip() {
    QFETCH(Settings, value);
    Settings back;
    QVERIFY(SettingsFile::read(SettingsFile::write(value), back, 1));
    QCOMPARE(back, withoutPosition(value));
  }

  void theFileHasItsLinesInOrder() {
    const QByteArray bytes = SettingsFile::write(everyFieldChanged());
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 21 + 2 + 1); // and the end of the last line
    QCOMPARE(lines[1], QByteArray("5"));
    QCOMPARE(lines[3], QByteArray("42.50000"));
    QCOMPARE(lines[11], QByteArray("61"));
    QCOMPARE(lines[12], QByteArray("7"));
    QCOMPARE(lines[14], QByteArray("2"));
    QCOMPARE(lines[15], QByteArray("/home/zo\xc3\xab/Docs/a.bef"));
    QCOMPARE(lines[17], QByteArray("1"));
    QCOMPARE(lines[19], QByteArray("true"));
    QCOMPARE(lines[22], QByteArray("\xc3\xa9"));
  }

  void eachVersionReadsItsOwnLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("checkAtStart");
    QTest::addColumn<bool>("autoLangage");
    QTest::addColumn<int>("recentIndex");
    QTest::addColumn<QString>("bombKey");
    QTest::addColumn<QString>("rocketKey");
    QTest::newRow("v2") << head('2') + "whatever\nTRUE\n"
                        << true << false << -1 << "<"
                        << "=";
    QTest::newRow("v3") << head('3') + "CheckAtStart\nfalse\n1\n"
                        << false << true << -1 << "<"
                        << "=";
    QTest::newRow("v4") << head('4') + "0\nCheckAtStart\ntrue\n0\n"
                        << true << false << 0 << "<"
                        << "=";
    QTest::newRow("v5") << head('5') + "0\nCheckAtStart\ntrue\n0\nq\nw\n"
                        << true << false << 0 << "q"
                        << "w";
  }
  void eachVersionReadsItsOwnLines() {
    QFETCH(QByteArray, bytes);
    Settings value;
    QVERIFY(SettingsFile::read(bytes, value, 2));
    QCOMPARE(value.Longueur, 100.0);
    QCOMPARE(value.Unit, 1);
    QCOMPARE(value.Orientation, 2);
    QCOMPARE(value.RecentPaths, QStringList{QStringLiteral("/tmp/a.bef")});
    QTEST(value.CheckAtStart, "checkAtStart");
    QTEST(value.AutoLangage, "autoLangage");
    QCOMPARE(value.Langage, value.AutoLangage ? 2 : 1);
    QTEST(value.RecentIndex, "recentIndex");
    QTEST(value.LeftBottomKey, "bombKey");
    QTEST(value.RightBottomKey, "rocketKey");
  }

  // One byte that is not UTF-8, as an older copy writing an 8-bit encoding
  // left it, costs that line its exact spelling and nothing else.
  void aLatin1LineKeepsEveryOtherValue() {
    Settings written = everyFieldChanged();
    QByteArray bytes = SettingsFile::write(written);
    bytes.replace("zo\xc3\xab", "zo\xeb");
    Settings value;
    QVERIFY(SettingsFile::read(bytes, value, 0));
    QCOMPARE(value.RecentPaths, written.RecentPaths);
    QCOMPARE(value, withoutPosition(written));
  }

  void aDamagedFileKeepsWhatCameBefore_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("keptPaths");
    QTest::addColumn<double>("longueur");
    const QByteArray good = SettingsFile::write(everyFieldChanged());
    const auto firstLines = [&good](int n) {
      QByteArray out;
      const QList<QByteArray> lines = good.split('\n');
      for (int i = 0; i < n; ++i)
        out += lines[i] + '\n';
      return out;
    };
    QTest::newRow("empty") << QByteArray() << 0 << 135.0;
    QTest::newRow("cut after the length") << firstLines(4) << 0 << 42.5;
    QTest::newRow("cut inside the paths") << firstLines(16) << 0 << 42.5;
    QTest::newRow("cut before the keys") << firstLines(21) << 2 << 42.5;
    QTest::newRow("count 2147483647")
        << QByteArray(good).replace("NbrRecents\n2\n", "NbrRecents\n2147483647\n") << 0 << 42.5;
    QTest::newRow("negative count")
        << QByteArray(good).replace("NbrRecents\n2\n", "NbrRecents\n-3\n") << 0 << 42.5;
    QTest::newRow("over the size cap")
        << good + QByteArray(SettingsFile::MaxBytes, '\n') << 0 << 135.0;
  }
  void aDamagedFileKeepsWhatCameBefore() {
    QFETCH(QByteArray, bytes);
    Settings value;
    QVERIFY(!SettingsFile::read(bytes, value, 0));
    QTEST(int(value.RecentPaths.size()), "keptPaths");
    QTEST(value.Longueur, "longueur");
  }

  void aPathWithALineBreakIsNotWritten() {
    Settings s = everyFieldChanged();
    s.RecentPaths.insert(1, QStringLiteral("/tmp/two\nlines.bef"));
    Settings back;
    QVERIFY(SettingsFile::read(SettingsFile::write(s), back, 0));
    QCOMPARE(back.RecentPaths, everyFieldChanged().RecentPaths);
    QCOMPARE(back.RecentIndex, -1);
  }
};

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
