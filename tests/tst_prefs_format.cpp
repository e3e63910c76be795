/*
 * Qt Test unit tests for the preferences text helpers in PrefsFormat and for the CheckAtStart
 * line-pair reader and writer. Each data-driven slot pairs a _data function, which fills a table
 * of named rows, with a test function that fetches each row's columns by name and compares the
 * helper's result. The rows cover locales with a comma decimal separator, signs, empty or
 * non-numeric input, integers out of range, mixed line endings and bytes that are not valid UTF-8.
 * The CheckAtStart tests run a QTextStream over an in-memory string and check both the value read
 * and how far the stream moved.
 */
#include "settings/CheckAtStart.h"
#include "settings/PrefsFormat.h"
#include "support/TestEnvironment.h"

#include <QTextStream>
#include <QtTest>

// The text conventions of the preferences file: numbers, line breaks, bytes.
class TestPrefsFormat : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  // Lengths use the locale's decimal separator, round to five places, drop the zero before the
  // separator when the magnitude is below one, and never insert group separators.
  void lengthIsWrittenWithFiveDecimalsAndNoLeadingZero_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale c = QLocale::c();
    const QLocale fr(QLocale::French, QLocale::France);
    QTest::newRow("default length") << 135.0 << c << "135.00000";
    QTest::newRow("below one") << 0.5 << c << ".50000";
    QTest::newRow("zero") << 0.0 << c << ".00000";
    QTest::newRow("rounded to five places") << 2.123456 << c << "2.12346";
    QTest::newRow("no group separator") << 12345.5 << QLocale(QLocale::English) << "12345.50000";
    QTest::newRow("negative below one") << -0.5 << c << "-.50000";
    // The value rounds to zero at five places, so no minus sign is expected: the text is ".00000",
    // not "-.00000".
    QTest::newRow("negative rounding to zero") << -0.000001 << c << ".00000";
    QTest::newRow("french comma") << 135.0 << fr << "135,00000";
    QTest::newRow("french below one") << 0.5 << fr << ",50000";
    QTest::newRow("german comma") << 1.25 << QLocale(QLocale::German) << "1,25000";
  }
  // QTest runs this once per row added above, and reports failures under the row's name.
  void lengthIsWrittenWithFiveDecimalsAndNoLeadingZero() {
    QFETCH(double, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(PrefsFormat::formatLength(value, locale), text);
  }

  // Parsing accepts either a point or the locale's own separator as the decimal mark, so a file
  // keeps its values when the locale changes.
  void lengthIsReadBackUnderTheLocaleItWasWrittenIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    const QLocale c = QLocale::c();
    const QLocale en(QLocale::English);
    const QLocale fr(QLocale::French, QLocale::France);
    QTest::newRow("point") << "135.00000" << c << 135.0;
    QTest::newRow("nothing before the point") << ".50000" << en << 0.5;
    QTest::newRow("negative") << "-.50000" << en << -0.5;
    QTest::newRow("french comma") << "135,00000" << fr << 135.0;
    QTest::newRow("french nothing before the comma") << ",50000" << fr << 0.5;
    // A file from a point locale keeps its value under a comma locale.
    QTest::newRow("point under french") << "135.50000" << fr << 135.5;
    // A comma is never a group separator here: 135,5 is not 1355.
    QTest::newRow("comma under english") << "135,50000" << en << 135.0;
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number, giving 12.5.
    QTest::newRow("trailing text") << "  12.5 mm" << en << 12.5;
    // Text with no number, and empty text, both give 0.
    QTest::newRow("no number") << "abc" << en << 0.0;
    QTest::newRow("empty") << "" << en << 0.0;
    QTest::newRow("overflow") << "1e999" << en << 1.0;
  }
  void lengthIsReadBackUnderTheLocaleItWasWrittenIn() {
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QCOMPARE(PrefsFormat::parseLength(text, locale), value);
  }

  // Checks that formatting and then parsing under the same locale gives back the exact value,
  // including a negative one and one with all five decimals used.
  void lengthRoundTripsInEachLocale() {
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::French), QLocale(QLocale::German),
                                  QLocale(QLocale::English)}) {
      for (double v : {135.0, 0.5, 0.0, 1.0, 99999.12345, -3.25}) {
        const QString text = PrefsFormat::formatLength(v, locale);
        QCOMPARE(PrefsFormat::parseLength(text, locale), v);
      }
    }
  }

  void integerLinesTakeTheLeadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "5" << 5;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("blanks before") << "  12" << 12;
    QTest::newRow("text after") << "12abc" << 12;
    // Only the integer part before the point is taken, with no rounding: 3.9 gives 3.
    QTest::newRow("decimals truncated") << "3.9" << 3;
    QTest::newRow("no number") << "abc" << 0;
    // A lone sign with no digits counts as no number and gives 0.
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Values beyond the int range are clamped to the nearest limit rather than wrapped.
    QTest::newRow("beyond largest") << "99999999999999999999" << 2147483647;
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    QTest::newRow("beyond smallest") << "-99999999999999999999" << int(-2147483647 - 1);
  }
  void integerLinesTakeTheLeadingNumber() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(PrefsFormat::leadingInt(text), value);
  }

  // Decoding is chosen per line: each line is read as UTF-8 when valid and as Latin-1 otherwise,
  // so one bad line does not change how the others read.
  void linesFromBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("ascii") << QByteArray("PrefsVersion\n5\n") << QStringList{"PrefsVersion", "5"};
    QTest::newRow("accents") << QByteArray("/home/zo\xc3\xab/a.bef")
                             << QStringList{QString::fromUtf8("/home/zo\xc3\xab/a.bef")};
    QTest::newRow("byte order mark dropped") << QByteArray("\xef\xbb\xbf"
                                                           "5")
                                             << QStringList{"5"};
    // A line that is not UTF-8 reads as Latin-1 and leaves its neighbours alone.
    QTest::newRow("latin-1 byte") << QByteArray("a\nzo\xeb\n\xc3\xa9")
                                  << QStringList{"a", QStringLiteral("zo\u00eb"),
                                                 QStringLiteral("\u00e9")};
    // An incomplete multi-byte sequence at the end also makes its line fall back to Latin-1.
    QTest::newRow("sequence cut at the end")
        << QByteArray("ab\xc3") << QStringList{QStringLiteral("ab\u00c3")};
    QTest::newRow("stray continuation")
        << QByteArray("\x80\x80") << QStringList{QStringLiteral("\u0080\u0080")};
    // A final terminator does not produce a trailing empty line.
    QTest::newRow("line feeds") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("carriage returns") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("both") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    // Each of "\r", "\r\n" and "\n" ends exactly one line, so these bytes give three empty lines.
    QTest::newRow("empty lines kept") << QByteArray("\r\r\n\n") << QStringList{"", "", ""};
    // An empty file gives an empty list, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
  }
  void linesFromBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(PrefsFormat::lines(bytes), lines);
  }

  void checkAtStartReadsTrueWhateverTheCase_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checkAtStart");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("capitals") << "TRUE" << true;
    QTest::newRow("mixed case") << "True" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("one") << "1" << false;
    QTest::newRow("empty") << "" << false;
  }
  void checkAtStartReadsTrueWhateverTheCase() {
    QFETCH(QString, value);
    QFETCH(bool, checkAtStart);
    // The first line is consumed but has no effect on the result in these rows; only the second
    // line decides the value, and "true" is matched without regard to case.
    QString text = QStringLiteral("anything\n") + value + QStringLiteral("\nnext\n");
    QTextStream in(&text, QIODevice::ReadOnly);
    // Starting from the opposite of the expected value shows that ReadCheckAtStart really assigned
    // it.
    bool read = !checkAtStart;
    QVERIFY(ReadCheckAtStart(in, read));
    QCOMPARE(read, checkAtStart);
    // Exactly two lines were consumed.
    QCOMPARE(in.readLine(), QStringLiteral("next"));
  }

  // With only the key line present, reading the value fails, leaves the output untouched and sets
  // the stream status to ReadPastEnd.
  void checkAtStartPastTheEndIsAFailure() {
    QString text = QStringLiteral("CheckAtStart\n");
    QTextStream in(&text, QIODevice::ReadOnly);
    bool read = true;
    QVERIFY(!ReadCheckAtStart(in, read));
    QVERIFY(read);
    QCOMPARE(in.status(), QTextStream::ReadPastEnd);
  }

  // The key line comes first and the value follows in lower case, each ended by a line feed.
  void checkAtStartIsWrittenAsItsLinePair() {
    for (bool on : {true, false}) {
      QString text;
      QTextStream out(&text, QIODevice::WriteOnly);
      WriteCheckAtStart(out, on);
      // Flushing pushes the stream's buffered text into the string before it is compared.
      out.flush();
      QCOMPARE(text, on ? QStringLiteral("CheckAtStart\ntrue\n")
                        : QStringLiteral("CheckAtStart\nfalse\n"));
    }
  }
};

// The generated main runs the tests without a GUI application object; the moc include is needed
// because a Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestPrefsFormat)
#include "tst_prefs_format.moc"
