/*
 * Tests PrefsDlg on its own, built on a LiveTexts pair of preferences and texts plus a preset
 * system-language source, with no App around it. FakeLanguage uses the changed signals to record
 * every language row the preferences take and every pass that reapplies the texts, so a test can
 * tell whether opening or selecting counted as a choice. OpenDialog builds that state first, then
 * the dialog, and calls Event_Open before any test touches it. Tests drive the dialog by setting
 * popup rows, typing, clicking and activating it, then check layout, texts, focus order and the
 * answer left behind.
 */
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"
#include "windows/PrefsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <limits>

namespace {

// The preferences and texts the dialog works with, as the program makes
// them, with the system's languages preset: records each language choice the
// preferences take (as its popup row) and each language pass of the texts.
struct FakeLanguage {
  // The English start is set before the connections exist, so it is not recorded as a choice.
  FakeLanguage() {
    live.setLanguage(Language::English);
    QObject::connect(&live.preferences, &Preferences::changed, &live.preferences,
                     [this] { chosenRows << row(); });
    QObject::connect(&live.texts, &TextModule::changed, &live.texts, [this] { ++applied; });
  }
  // The language in force before the dialog opens.
  void setState(bool automatic, int langage) {
    // The records are cleared after the change, so only what the dialog does later is counted.
    live.setLanguage(langage, automatic);
    chosenRows.clear();
    applied = 0;
  }
  // Maps the preferences to the popup row they should select. Automatic gives 0; otherwise the row
  // is Langage + 1, so Langage 2 gives row 3; -1 means no row fits.
  int row() const {
    const Settings &now = live.preferences.value();
    if (now.AutoLangage)
      return 0;
    // A hand-edited file may hold any number: no row for it, and no overflow.
    return now.Langage >= Language::English && now.Langage <= Language::German ? now.Langage + 1
                                                                               : -1;
  }
  const Settings &state() const { return live.preferences.value(); }

  LiveTexts live;
  PresetLanguage system;
  QList<int> chosenRows;
  int applied = 0;
};

struct OpenDialog {
  OpenDialog() { dlg.Event_Open(); }
  FakeLanguage language;
  // language is declared before dlg, so the preferences, texts and system source passed here are
  // already built.
  PrefsDlg dlg{language.live.texts, language.live.preferences, language.system};
};

// Sends the activation event synchronously, as the window system would, without showing the
// window.
void activate(PrefsDlg &dlg) {
  QEvent activation(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&dlg, &activation);
}
} // namespace

// The preferences dialog on its own, with the preferences and texts it
// follows.
class TestPrefsDlg : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void initLaysTheDialogOut() {
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    QCOMPARE(d.STLangage().x(), 116);
    QCOMPARE(d.PPLangage().x(), 97);
    QCOMPARE(d.CBUpdAtStart().geometry(), QRect(35, 14, 306, 20));
    QVERIFY(!d.CBUpdAtStart().isHidden());
    QCOMPARE(d.GBKeys().y(), 152);
    QCOMPARE(d.PBOk().geometry(), QRect(138, 247, 80, 20));
    QCOMPARE(d.PBCancel().geometry(), QRect(314, 247, 80, 20));
    QCOMPARE(d.PPLangage().height(), 20);
    QCOMPARE(d.size(), QSize(539, 287));
    // Equal minimum and maximum sizes keep the dialog fixed at 539 × 287.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QCOMPARE(d.windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(d.STLangage().text(), QStringLiteral("Langage choice"));
    // The key group keeps its French design texts.
    QCOMPARE(d.GBKeys().title(), QStringLiteral("Touches actives"));
    QCOMPARE(d.Label1().text(), QStringLiteral("Touche clavier pour lancer la fusée"));
    QCOMPARE(d.Label2().text(), QStringLiteral("Touche clavier pour lancer la bombe"));
    QVERIFY(d.PBOk().isDefault());
  }

  // A title and a close box (which cancels), no minimise or maximise.
  void theWindowHasATitleAndACloseBoxOnly() {
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(d.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(!(d.windowFlags() & Qt::WindowMinMaxButtonsHint));
  }

  void buttonsCanBePlacedElsewhere() {
    OpenDialog o;
    o.dlg.placeButtons(155);
    QCOMPARE(o.dlg.PBOk().y(), 155);
    QCOMPARE(o.dlg.PBCancel().y(), 155);
    // The height follows the buttons: 155 + 40 = 195, as 247 + 40 = 287 in the default layout.
    QCOMPARE(o.dlg.height(), 195);
  }

  void thePopupShowsTheChoiceInForce_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("langage");
    QTest::addColumn<int>("row");
    QTest::newRow("automatic, whatever the language") << true << 2 << 0;
    QTest::newRow("English") << false << 0 << 1;
    QTest::newRow("French") << false << 1 << 2;
    QTest::newRow("German") << false << 2 << 3;
    QTest::newRow("unknown language") << false << 3 << -1;
    // Hand-edited files: no row, and no arithmetic that overflows on the way.
    QTest::newRow("largest Int32") << false << std::numeric_limits<int>::max() << -1;
    QTest::newRow("smallest Int32") << false << std::numeric_limits<int>::min() << -1;
    QTest::newRow("minus one is no language, not automatic") << false << -1 << -1;
  }
  void thePopupShowsTheChoiceInForce() {
    QFETCH(bool, automatic);
    QFETCH(int, langage);
    QFETCH(int, row);
    FakeLanguage language;
    language.setState(automatic, langage);
    // The rows read in the language in force when the popup is filled.
    const QString automaticRow = language.live.texts[Txt::Automatic];
    const QString germanRow = language.live.texts[Txt::German];
    PrefsDlg d(language.live.texts, language.live.preferences, language.system);
    d.Event_Open();

    QCOMPARE(d.PPLangage().count(), 4);
    QCOMPARE(d.PPLangage().itemText(0), automaticRow);
    QCOMPARE(d.PPLangage().itemText(3), germanRow);
    QCOMPARE(d.PPLangage().currentIndex(), row);
    // The selection counts as a choice, which the preferences already hold
    // but for "automatic", which takes the system's language again; emptying
    // and refilling is no choice.
    const bool systemTaken = automatic && langage != Language::English;
    QCOMPARE(language.chosenRows, systemTaken ? QList<int>{0} : QList<int>{});
    QCOMPARE(language.applied, systemTaken ? 1 : 0);
  }

  void aChosenRowAppliesTheLanguageAtOnce() {
    OpenDialog o;
    o.language.chosenRows.clear();
    // Row 3 maps to Langage 2, German; the preferences and the window title change before any
    // confirmation.
    o.dlg.PPLangage().setCurrentIndex(3);
    QCOMPARE(o.language.chosenRows, QList<int>{3});
    QCOMPARE(o.language.state().Langage, 2);
    QCOMPARE(o.dlg.windowTitle(), QStringLiteral("Einstellungen"));
    // The label over the popup waits for the next activation.
    QCOMPARE(o.dlg.STLangage().text(), QStringLiteral("Langage choice"));
  }

  void automaticTakesTheSystemLanguage() {
    OpenDialog o;
    // Set before row 0 is selected, so automatic resolves to French here.
    o.language.system.languages = {QStringLiteral("fr_FR")};
    o.dlg.PPLangage().setCurrentIndex(0);
    QVERIFY(o.language.state().AutoLangage);
    QCOMPARE(o.language.state().Langage, Language::French);
    QCOMPARE(o.dlg.windowTitle(), QStringLiteral("Préférences"));
  }

  void everyActivationArrangesTheDialogAgain() {
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    d.placeButtons(155);
    d.TFLeft().setText(QStringLiteral("typed"));
    Settings stored;
    stored.LeftBottomKey = QStringLiteral("k");
    // The activation below reloads the key fields from these settings, not from what was typed.
    d.edit(stored);
    o.language.live.setLanguage(Language::German);

    // This one activation resets the button placement, the key fields, the popup row (3, German)
    // and the label text.
    activate(d);

    QCOMPARE(d.PBOk().y(), 247);
    QCOMPARE(d.height(), 287);
    // Text typed but not confirmed is lost.
    QCOMPARE(d.TFLeft().text(), QStringLiteral("k"));
    QCOMPARE(d.PPLangage().currentIndex(), 3);
    QCOMPARE(d.STLangage().text(), QStringLiteral("Auswahl der Sprache"));
  }

  void theWindowSystemsActivationRunsInit() {
    OpenDialog o;
    o.dlg.STLangage().setText(QStringLiteral("spoilt"));
    o.dlg.show();
    o.dlg.activateWindow();
    // Waits for the real activation, so init runs from the window system's event rather than from
    // activate.
    QVERIFY(QTest::qWaitForWindowActive(&o.dlg));
    QCOMPARE(o.dlg.STLangage().text(), QStringLiteral("Langage choice"));
    QVERIFY(o.dlg.TFRight().hasFocus());
    o.dlg.hide();
  }

  void keyFieldsNeverStayEmpty() {
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    // Whenever it is emptied, by clear, setText or Backspace, the right key field falls back to
    // "=" and the left to "<".
    d.TFRight().clear();
    QCOMPARE(d.TFRight().text(), QStringLiteral("="));
    d.TFLeft().setText(QString());
    QCOMPARE(d.TFLeft().text(), QStringLiteral("<"));
    // Erasing with the keyboard too.
    d.TFRight().setText(QStringLiteral("x"));
    d.TFRight().end(false);
    QTest::keyClick(&d.TFRight(), Qt::Key_Backspace);
    QCOMPARE(d.TFRight().text(), QStringLiteral("="));
  }

  void okStoresTheFirstCharacterAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("two letters") << "Ab"
                                 << "A";
    QTest::newRow("lower case stays") << "a"
                                      << "a";
    QTest::newRow("punctuation") << "+-"
                                 << "+";
    // A character outside the basic plane takes two UTF-16 units; storing both shows that the
    // first character is kept, not the first unit.
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("\xf0\x9f\x9a\x80z") << QString::fromUtf8("\xf0\x9f\x9a\x80");
  }
  void okStoresTheFirstCharacterAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    d.show();
    d.TFRight().selectAll();
    // The test keyboard types Latin-1 only; other text arrives as input.
    bool latin1 = true;
    // A single character at 0x100 or above sends the whole string through insert instead.
    for (QChar c : typed)
      latin1 = latin1 && c.unicode() < 0x100;
    if (latin1)
      QTest::keyClicks(&d.TFRight(), typed);
    else
      d.TFRight().insert(typed);
    QCOMPARE(d.TFRight().text(), typed);
    d.TFLeft().setText(typed);
    // The left field is set without typing; both keys must come back as the first character of
    // typed.
    QTest::mouseClick(&d.PBOk(), Qt::LeftButton);
    QVERIFY(d.answer());
    QVERIFY(d.isHidden());
    QCOMPARE(d.answer()->RightBottomKey, stored);
    QCOMPARE(d.answer()->LeftBottomKey, stored);
  }

  // The window manager's close button (or Alt+F4) cancels, like Escape.
  void cancelEscapeAndCloseKeepTheKeys_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << QStringLiteral("cancel");
    QTest::newRow("Escape key") << QStringLiteral("escape");
    QTest::newRow("window manager's close") << QStringLiteral("close");
  }
  void cancelEscapeAndCloseKeepTheKeys() {
    QFETCH(QString, how);
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.TFRight().setText(QStringLiteral("Z"));
    if (how == QLatin1String("escape"))
      QTest::keyClick(&d, Qt::Key_Escape);
    else if (how == QLatin1String("close"))
      d.windowHandle()->close();
    else
      QTest::mouseClick(&d.PBCancel(), Qt::LeftButton);
    QVERIFY(!d.answer());
    QVERIFY(d.isHidden());
    // "=" is the right key the preferences held before Z was typed, so none of the three ways
    // stores the field.
    QCOMPARE(o.language.state().RightBottomKey, QStringLiteral("="));
  }

  void returnPressesOk() {
    OpenDialog o;
    o.dlg.show();
    // Return in a key field triggers the default OK button.
    QTest::keyClick(&o.dlg.TFRight(), Qt::Key_Return);
    QVERIFY(o.dlg.answer());
    QVERIFY(o.dlg.isHidden());
  }

  void focusGoesFromOkToTheKeyFields() {
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    QList<QWidget *> order;
    QWidget *w = &d.PBOk();
    // Takes six stops from OK, skipping widgets that take no focus, such as labels.
    for (int i = 0; i < 6; ++i) {
      order << w;
      do
        w = w->nextInFocusChain();
      while (w->focusPolicy() == Qt::NoFocus);
    }
    const QList<QWidget *> expected = {&d.PBOk(),         &d.PBCancel(), &d.PPLangage(),
                                       &d.CBUpdAtStart(), &d.TFRight(),  &d.TFLeft()};
    QCOMPARE(order, expected);
  }

  void buttonCaptionsFollowTheLanguage() {
    OpenDialog o;
    PrefsDlg &d = o.dlg;
    o.language.live.setLanguage(Language::German);
    // "Ok" is the same in German; the Cancel caption is the one that shows the retitling.
    QCOMPARE(d.PBOk().text(), QStringLiteral("Ok"));
    QCOMPARE(d.PBCancel().text(), QStringLiteral("Abbrechen"));
  }
};

QTEST_MAIN(TestPrefsDlg)
#include "tst_prefsdlg.moc"
