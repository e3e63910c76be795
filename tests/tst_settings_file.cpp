/*
 * Checks SettingsFile::write and read on byte arrays: the line layout, each older format version,
 * what survives damage and the limits write enforces. read fills a Settings in place and returns
 * false on a damaged file, keeping what it read before the damage. Its last argument is the
 * language that automatic selection puts in Langage, as the version rows show.
 */
#include "settings/SettingsFile.h"

#include <QtTest>

#include <limits>

// The preferences file on bytes: no window, no application object.
class TestSettingsFile : public QObject {
  Q_OBJECT

  static Settings everyFieldChanged() {
    // Every field moves off its default, including a non-ASCII path and key, so the UTF-8 handling
    // is exercised.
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

  // Builds the lines every version shares, up to one recent path, with the version digit spliced
  // in as a single byte.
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
    // Language 1 matches the Langage the automatic row expects after reading.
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
    // Version 2 has one unlabelled line and a CheckAtStart value read regardless of case. Version
    // 3 labels it and adds AutoLangage. Version 4 adds RecentIndex, and version 5 the two keys.
    // Older files keep index -1 and the keys "<" and "=".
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
    // With AutoLangage on, Langage takes the argument 2 instead of the file's 1.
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
    // Swaps ë's two-byte UTF-8 form for its single Latin-1 byte; the checks below expect read to
    // succeed and every kept field to match.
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
    // Returns the first n lines of a good file, each ending in its newline.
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
    // The two-line path is dropped on writing, and RecentIndex, which pointed into the list, comes
    // back as -1.
    QCOMPARE(back.RecentIndex, -1);
  }

  // Whatever the program holds, its own reader takes the file back whole.
  void theLargestFileWrittenReadsBackWhole() {
    Settings s = everyFieldChanged();
    // Extremes give each number its longest written form.
    s.Longueur = -std::numeric_limits<double>::max();
    s.Unit = std::numeric_limits<int>::min();
    s.Langage = std::numeric_limits<int>::min();
    s.Orientation = std::numeric_limits<int>::min();
    s.WindowTop = std::numeric_limits<int>::min();
    s.WindowLeft = std::numeric_limits<int>::min();
    s.RecentIndex = std::numeric_limits<int>::min();
    // Keys as long as a key may be, in characters of four UTF-8 bytes.
    s.LeftBottomKey.clear();
    // Each of these characters takes two UTF-16 units, so the key reaches exactly MaxKeyLength
    // units and 2·MaxKeyLength bytes of UTF-8.
    for (int i = 0; i < SettingsFile::MaxKeyLength / 2; ++i)
      s.LeftBottomKey += QStringLiteral("\U0001f4a3");
    s.RightBottomKey = s.LeftBottomKey;
    // Twice the rows the file keeps, each path at the longest the system
    // opens, in characters of two and three UTF-8 bytes.
    s.RecentPaths.clear();
    for (int i = 0; i < 2 * SettingsFile::MaxRecents; ++i) {
      QString path = QStringLiteral("/%1/").arg(i);
      // Adds two- or three-byte characters while three more bytes fit, then pads with x to exactly
      // MaxPathBytes.
      while (path.toUtf8().size() + 3 <= SettingsFile::MaxPathBytes)
        path += i % 2 ? QStringLiteral("\u20ac") : QStringLiteral("\u00eb");
      while (path.toUtf8().size() < SettingsFile::MaxPathBytes)
        path += QLatin1Char('x');
      QCOMPARE(path.toUtf8().size(), SettingsFile::MaxPathBytes);
      s.RecentPaths << path;
    }

    const QByteArray bytes = SettingsFile::write(s);
    QVERIFY2(bytes.size() <= SettingsFile::MaxWrittenBytes, QByteArray::number(bytes.size()));
    QVERIFY(bytes.size() * 4 <= SettingsFile::MaxBytes);
    Settings back;
    QVERIFY(SettingsFile::read(bytes, back, 0));
    // Only the first MaxRecents paths are kept, and the minimum int index comes back as -1.
    QCOMPARE(back.RecentPaths, s.RecentPaths.mid(0, SettingsFile::MaxRecents));
    QCOMPARE(back.RecentIndex, -1);
    QCOMPARE(back.LeftBottomKey, s.LeftBottomKey);
    QCOMPARE(back.RightBottomKey, s.RightBottomKey);
    QCOMPARE(back.Longueur, s.Longueur);
    // storable gives the Settings as write will keep it, so the whole remainder must match.
    QCOMPARE(back, withoutPosition(SettingsFile::storable(s)));
  }

  void whatTheFileCannotHoldIsLeftOut_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("pathKept");
    QTest::addColumn<bool>("keyKept");
    // Builds a path of exactly the given UTF-8 length from two-byte characters, padded with x.
    const auto pathOf = [](qsizetype bytes) {
      QString path = QStringLiteral("/");
      while (path.toUtf8().size() + 2 <= bytes)
        path += QStringLiteral("\u00eb");
      while (path.toUtf8().size() < bytes)
        path += QLatin1Char('x');
      return path;
    };
    const QString longest = pathOf(SettingsFile::MaxPathBytes);
    const QString beyond = longest + QStringLiteral("\u00eb");
    const QString keyOf = QString(SettingsFile::MaxKeyLength, QLatin1Char('k'));
    QTest::newRow("the longest path, the longest key") << longest << keyOf << true << true;
    QTest::newRow("a path one character too long")
        << beyond << QStringLiteral("k") << false << true;
    QTest::newRow("a key one character too long")
        << QStringLiteral("/a.bef") << keyOf + QLatin1Char('k') << true << false;
  }
  void whatTheFileCannotHoldIsLeftOut() {
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(bool, pathKept);
    QFETCH(bool, keyKept);
    Settings s = everyFieldChanged();
    s.RecentPaths << path;
    s.LeftBottomKey = key;
    Settings back;
    QVERIFY(SettingsFile::read(SettingsFile::write(s), back, 0));
    QCOMPARE(back.RecentPaths.contains(path), pathKept);
    // Dropping the overlong appended path also resets RecentIndex to -1.
    QCOMPARE(back.RecentIndex, pathKept ? s.RecentIndex : -1);
    QCOMPARE(back.LeftBottomKey, keyKept ? key : Settings{}.LeftBottomKey);
  }

  // A key line no key press can give leaves the key as it was.
  void anOverlongKeyLineIsNoKey() {
    Settings value;
    const QByteArray bytes = SettingsFile::write(everyFieldChanged());
    QByteArray longKey = bytes;
    // Only the left key's line is "b" between two newlines, so only that key grows to MaxKeyLength
    // + 1; read succeeds, the left key keeps its default, and the right key is read as written.
    longKey.replace("\nb\n", "\n" + QByteArray(SettingsFile::MaxKeyLength + 1, 'b') + "\n");
    QVERIFY(longKey != bytes);
    QVERIFY(SettingsFile::read(longKey, value, 0));
    QCOMPARE(value.LeftBottomKey, Settings{}.LeftBottomKey);
    QCOMPARE(value.RightBottomKey, everyFieldChanged().RightBottomKey);
  }
};

// Nothing here needs an application object, so the test main creates none.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
