/*
 * Tests keyMatches, which compares the text of a pressed key with a game key's text regardless of
 * case, including accented capitals.
 */
#include "game/GameKeys.h"

#include <QtTest>

class TestGameKeys : public QObject {
  Q_OBJECT

private slots:
  // An empty pressed text, as from a modifier alone, never matches, even an empty game key. A
  // longer game key does not match its prefix.
  void keyTextsMatchWithoutRegardToCase_data() {
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("gameKey");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "="
                          << "=" << true;
    QTest::newRow("a for A") << "a"
                             << "A" << true;
    QTest::newRow("A for a") << "A"
                             << "a" << true;
    QTest::newRow("accented capital") << QStringLiteral("É") << QStringLiteral("é") << true;
    QTest::newRow("other key") << "<"
                               << "=" << false;
    QTest::newRow("modifier alone") << ""
                                    << "=" << false;
    QTest::newRow("modifier alone, empty game key") << ""
                                                    << "" << false;
    QTest::newRow("longer game key") << "="
                                     << "==" << false;
  }
  void keyTextsMatchWithoutRegardToCase() {
    QFETCH(QString, pressed);
    QFETCH(QString, gameKey);
    // Checks the result against the row's matches column.
    QTEST(keyMatches(pressed, gameKey), "matches");
  }
};

QTEST_APPLESS_MAIN(TestGameKeys)
#include "tst_gamekeys.moc"
