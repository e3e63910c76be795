/*
 * Tests the game information window: its fixed layout, how FixeKeys rebuilds the texts from the
 * rocket and bomb keys in the preferences, the ways of closing it, and its part in start-up.
 * LiveTexts gives each window a preferences object whose keys the test can set. The texts change
 * only when FixeKeys runs, never when the keys alone change. At start-up the App shows the single
 * instance modally through the fake desktop, whose whileShown hook runs while the window is up.
 * Closing hides the window without destroying it, so it keeps its keys.
 */
#include "app/App.h"
#include "game/MW.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"
#include "windows/Winfos.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {
// The five fixed lines of Label1; the fourth gets the rocket key appended and the fifth the bomb
// key.
const QString Line1 = QStringLiteral("Dans ce jeu, un avion traverse le ciel pour");
const QString Line2 = QStringLiteral("bombarder le paysage.");
const QString Line3 = QStringLiteral("Une fusée est là pour abattre l\u2019avion.");
const QString Line4 = QStringLiteral("Pour lancer la fusée, pressez sur la touche ");
const QString Line5 =
    QStringLiteral("Pour lancer une bombe depuis l\u2019avion, pressez sur la touche ");

// Captured inside the modal hook, because once the modal display returns the labels can no longer
// be observed as they were shown.
struct Shown {
  QString label1, label2, label3;
  bool mainWindowTicking = false;
};
} // namespace

// The game information window: its texts, the keys it holds and the only way
// out of it.
class TestWinfos : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void layoutAsDesigned() {
    LiveTexts keys;
    Winfos w(keys.preferences);
    QCOMPARE(w.windowTitle(), QStringLiteral("Infos"));
    // Fixed size in pixels, matched together with each label's geometry below.
    QCOMPARE(w.size(), QSize(548, 282));
    // A title and a close box, nothing else.
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(w.Label1().geometry(), QRect(20, 20, 508, 123));
    QCOMPARE(w.Label2().geometry(), QRect(164, 148, 221, 24));
    QCOMPARE(w.PushButton1().geometry(), QRect(210, 210, 120, 20));
    QCOMPARE(w.Label3().geometry(), QRect(154, 174, 221, 24));
    QCOMPARE(w.Label4().geometry(), QRect(48, 242, 453, 20));
    for (QLabel *l : {&w.Label1(), &w.Label2(), &w.Label3()}) {
      QCOMPARE(l->font().family(), QStringLiteral("Arial"));
      QVERIFY(l->font().bold());
      QVERIFY(l->font().italic());
      QCOMPARE(l->textInteractionFlags(), Qt::NoTextInteraction);
    }
    QCOMPARE(w.Label1().font().pixelSize(), 18);
    QCOMPARE(w.Label2().font().pixelSize(), 20);
    QCOMPARE(w.Label3().font().pixelSize(), 20);
    QVERIFY(w.Label2().styleSheet().contains(QStringLiteral("#FF0000")));
    QVERIFY(w.Label3().styleSheet().contains(QStringLiteral("#FF0000")));
    QCOMPARE(w.PushButton1().text(), QStringLiteral("Fermer"));
    QVERIFY(w.PushButton1().isDefault());
    QCOMPARE(w.Label4().text(),
             QStringLiteral("Pour modifier ces touches, utilisez les préférences."));
    // The texts of the layout are those of the default keys.
    QCOMPARE(w.Label2().text(), QStringLiteral("pour lancer la fusée ="));
    QCOMPARE(w.Label3().text(), QStringLiteral("< pour lancer la bombe"));
    // With the default keys "=" and "<", the last two lines end in those characters.
    QCOMPARE(w.Label1().text().split(QLatin1Char('\n')),
             QStringList({Line1, Line2, Line3, Line4 + "=", Line5 + "<"}));
  }

  void fixeKeysWritesTheKeysInForce_data() {
    QTest::addColumn<QString>("rocket");
    QTest::addColumn<QString>("bomb");
    QTest::newRow("defaults") << "="
                              << "<";
    QTest::newRow("letters") << "a"
                             << "b";
    QTest::newRow("longer than one character, inserted whole") << "F12"
                                                               << "Space";
    // The rocket key goes in before the bomb key; a rocket key that is the
    // bomb's marker must not receive the bomb key.
    QTest::newRow("rocket key is the bomb marker") << "&"
                                                   << "<";
    QTest::newRow("bomb key is the rocket marker") << "="
                                                   << "@";
    QTest::newRow("markers swapped") << "&"
                                     << "@";
    // The same key is written into both places.
    QTest::newRow("same key for both") << "x"
                                       << "x";
  }
  void fixeKeysWritesTheKeysInForce() {
    QFETCH(QString, rocket);
    QFETCH(QString, bomb);
    LiveTexts keys;
    Winfos w(keys.preferences);
    // Changing the keys alone leaves the labels as they were; FixeKeys reads the keys in force.
    keys.setKeys(rocket, bomb);
    w.FixeKeys();
    QCOMPARE(
        w.Label1().text(),
        QStringList({Line1, Line2, Line3, Line4 + rocket, Line5 + bomb}).join(QLatin1Char('\n')));
    QCOMPARE(w.Label2().text(), "pour lancer la fusée " + rocket);
    QCOMPARE(w.Label3().text(), bomb + " pour lancer la bombe");
    // Shown whole: a long key widens its label rather than being cut.
    QVERIFY(w.Label2().width() >= w.Label2().sizeHint().width());
    QVERIFY(w.Label3().width() >= w.Label3().sizeHint().width());
    QCOMPARE(w.Label4().text(),
             QStringLiteral("Pour modifier ces touches, utilisez les préférences."));
  }

  void textsAreRebuiltAtEveryDisplay() {
    LiveTexts keys;
    Winfos w(keys.preferences);
    w.FixeKeys();
    // Only the rocket key changes; the bomb key is given its default.
    keys.setKeys(QStringLiteral("k"), Settings{}.LeftBottomKey);
    // The texts still show the keys from the last FixeKeys.
    QCOMPARE(w.Label2().text(), QStringLiteral("pour lancer la fusée ="));
    w.FixeKeys();
    QCOMPARE(w.Label2().text(), QStringLiteral("pour lancer la fusée k"));
  }

  void fermerHidesTheWindowAndKeepsItsKeys() {
    LiveTexts keys;
    Winfos w(keys.preferences);
    keys.setKeys(QStringLiteral("r"), Settings{}.LeftBottomKey);
    w.show();
    QTest::mouseClick(&w.PushButton1(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // Hiding does not reset the key the window holds.
    QCOMPARE(w.RightBottomKey(), QStringLiteral("r"));
  }

  // Return, Escape and the close box close it like "Fermer".
  void returnEscapeAndTheCloseBoxCloseIt_data() {
    QTest::addColumn<int>("way");
    // 0 is Return, 1 Escape and 2 the window's own close.
    QTest::newRow("Return") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void returnEscapeAndTheCloseBoxCloseIt() {
    QFETCH(int, way);
    LiveTexts keys;
    Winfos w(keys.preferences);
    w.show();
    // Key events and window closing need a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (way == 2)
      w.windowHandle()->close();
    else
      QTest::keyClick(&w, way == 0 ? Qt::Key_Return : Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }

  void modalDisplayEndsWithFermer_data() {
    QTest::addColumn<bool>("byWindowManager");
    QTest::newRow("Fermer") << false;
    QTest::newRow("window manager's close") << true;
  }
  void modalDisplayEndsWithFermer() {
    QFETCH(bool, byWindowManager);
    LiveTexts keys;
    Winfos w(keys.preferences);
    // The timers are queued before exec because exec blocks until the dialog ends.
    if (byWindowManager)
      QTimer::singleShot(50, &w, [&w] { w.windowHandle()->close(); });
    else
      QTimer::singleShot(50, &w.PushButton1(), &QPushButton::click);
    // If nothing closes the dialog, this timer ends it at 5 s so the run cannot hang.
    QTimer::singleShot(5000, &w, [&w] { w.done(QDialog::Rejected); }); // guard only
    QElapsedTimer clock;
    clock.start();
    w.exec();
    // Under 4 s shows that the 50 ms close ended the dialog, not the 5 s guard.
    QVERIFY(clock.elapsed() < 4000);
    QVERIFY(!w.isVisible());
  }

  // Start-up gives the keys their defaults before the preferences are read,
  // and shows the window modally at the very end, after rebuilding its
  // texts, with the game running behind it.
  void startUpShowsTheKeysFromThePreferencesModallyAtTheEnd() {
    {
      // The first App writes a preferences file and is destroyed at the end of this scope, before
      // the second App reads the file.
      FakeDesktop fake;
      App first(fake.desktop, testResourcesFolder());
      first.Event_Open();
      editSettings(first, [&](Settings &s) { s.RightBottomKey = QStringLiteral("r"); });
      editSettings(first, [&](Settings &s) { s.LeftBottomKey = QStringLiteral("&"); });
      QVERIFY(first.WritePreferences());
    }

    FakeDesktop fake;
    fake.language.languages = {QStringLiteral("de_DE")}; // texts stay French anyway
    App app(fake.desktop, testResourcesFolder());
    Shown shown;
    // Runs while the window is shown modally. PBombardierX is sampled twice, 300 ms apart, to show
    // that the game keeps running behind the dialog.
    fake.modal.whileShown = [&](QDialog &window) {
      auto &w = static_cast<Winfos &>(window);
      shown.label1 = w.Label1().text();
      shown.label2 = w.Label2().text();
      shown.label3 = w.Label3().text();
      MW *mw = probe(app).existingMW();
      const int x = mw->state().PBombardierX;
      QTest::qWait(300);
      shown.mainWindowTicking = mw->state().PBombardierX != x;
    };
    // Start-up calls the hook once, when it shows Winfos modally.
    app.Event_Open();

    QCOMPARE(fake.modal.shown.size(), 1);
    QCOMPARE(fake.modal.shown.first(), &probe(app).winfos());
    QCOMPARE(probe(app).winfos().RightBottomKey(), QStringLiteral("r"));
    QCOMPARE(probe(app).winfos().LeftBottomKey(), QStringLiteral("&"));
    // Only the end is checked: the keys read from the file are appended to the last two lines.
    QVERIFY(shown.label1.endsWith(Line4 + "r\n" + Line5 + "&"));
    QCOMPARE(shown.label2, QStringLiteral("pour lancer la fusée r"));
    QCOMPARE(shown.label3, QStringLiteral("& pour lancer la bombe"));
    QVERIFY(shown.mainWindowTicking);
    // Hidden, not destroyed: the keys stay with the single instance.
    QVERIFY(!probe(app).winfos().isVisible());
    QCOMPARE(&probe(app).winfos(), fake.modal.shown.first());
    // Removing the file lets later tests start without preferences.
    QVERIFY(QFile::remove(app.prefs().PrefFile));
  }

  void theFirstReferenceShowsItAtOnceWithoutBlocking() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    // A first reference outside start-up shows the window at once and without modality.
    Winfos &w = probe(app).winfos();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    QCOMPARE(&probe(app).winfos(), &w);
  }

  void startUpWithoutPreferencesUsesTheDefaultKeys() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    app.Event_Open();
    QCOMPARE(probe(app).winfos().RightBottomKey(), QStringLiteral("="));
    QCOMPARE(probe(app).winfos().LeftBottomKey(), QStringLiteral("<"));
    QCOMPARE(probe(app).winfos().Label3().text(), QStringLiteral("< pour lancer la bombe"));
  }

  void theMainWindowPlaysWithTheKeysTheWindowHolds() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    app.Event_Open();
    MW &mw = probe(app).mw();
    // With both timers stopped, only the key events change the game state.
    mw.Timer1().stop();
    mw.TimerB().stop();
    editSettings(app, [&](Settings &s) { s.RightBottomKey = QStringLiteral("a"); });
    // The old rocket key "=" no longer launches anything.
    QVERIFY(!mw.Event_KeyDown(QStringLiteral("=")));
    QVERIFY(!mw.state().Go);
    // Upper-case "A" matches the key "a"; Event_KeyDown returns false even though it starts the
    // game.
    QVERIFY(!mw.Event_KeyDown(QStringLiteral("A")));
    QVERIFY(mw.state().Go);
  }
};

QTEST_MAIN(TestWinfos)
#include "tst_winfos.moc"
