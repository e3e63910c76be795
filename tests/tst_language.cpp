/*
 * Tests how the program chooses its language from the system. Language index 0 is English, 1
 * French and 2 German, and any unsupported language gives 0 while staying automatic.
 * SystemLanguageMap::autoLangageText maps a list of preferred locale names to the index as text,
 * or to an empty text when none is supported. App's choice is checked against that map, first with
 * a fake list of languages, then with the real QtSystemLanguage reading locale variables that
 * LocaleEnvironment sets for one case. A full start-up is also checked through the File menu's
 * caption.
 */
#include "app/App.h"
#include "platform/QtSystemLanguage.h"
#include "settings/SystemLanguageMap.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QtTest>

#include <array>
#include <optional>

namespace {

// The order here is the order of the values given to LocaleEnvironment: value i sets variable i.
constexpr std::array<const char *, 4> LocaleVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                         "LANG"};

// Sets the locale variables for one case and puts the previous ones back.
class LocaleEnvironment {
public:
  // Each variable is saved before it is changed. An empty or missing value unsets the variable
  // instead of setting it to an empty string.
  explicit LocaleEnvironment(const QStringList &values) {
    for (size_t i = 0; i < LocaleVariables.size(); ++i) {
      const char *name = LocaleVariables[i];
      saved_[i] =
          qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
      const QString value = values.value(static_cast<qsizetype>(i));
      if (value.isEmpty())
        qunsetenv(name);
      else
        qputenv(name, value.toLocal8Bit());
    }
  }
  // Restores the variables the constructor found: those that were set get their old bytes back,
  // and the others are unset.
  ~LocaleEnvironment() {
    for (size_t i = 0; i < LocaleVariables.size(); ++i) {
      if (saved_[i])
        qputenv(LocaleVariables[i], *saved_[i]);
      else
        qunsetenv(LocaleVariables[i]);
    }
  }

private:
  std::array<std::optional<QByteArray>, 4> saved_;
};

} // namespace

class TestLanguage : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void localeNamesChooseTheLanguage_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("autoText");
    QTest::addColumn<int>("langage");
    const auto row = [](const char *name, const QStringList &list, const char *text, int i) {
      QTest::newRow(name) << list << QString::fromLatin1(text) << i;
    };
    // Encoding, region, script and "@" modifier are ignored: de_DE.UTF-8, de-AT and
    // de_CH.ISO-8859-1@euro all give German.
    row("de_DE", {QStringLiteral("de_DE.UTF-8")}, "2", 2);
    row("de_AT", {QStringLiteral("de-AT"), QStringLiteral("de-Latn-AT")}, "2", 2);
    row("de_CH with modifier", {QStringLiteral("de_CH.ISO-8859-1@euro")}, "2", 2);
    row("fr_FR", {QStringLiteral("fr_FR")}, "1", 1);
    row("fr_CA", {QStringLiteral("fr-CA")}, "1", 1);
    row("en_US", {QStringLiteral("en-US"), QStringLiteral("en")}, "0", 0);
    // Spanish is not supported, so the text is empty and the index is 0.
    row("es_ES", {QStringLiteral("es-ES"), QStringLiteral("es")}, "", 0);
    row("C", {QStringLiteral("C")}, "", 0);
    row("C.UTF-8", {QStringLiteral("C.UTF-8")}, "", 0);
    row("POSIX", {QStringLiteral("POSIX")}, "", 0);
    row("nothing", {}, "", 0);
    row("empty name", {QString()}, "", 0);
    // "deu" and "french" are not the codes "de" and "fr".
    row("longer codes", {QStringLiteral("deu"), QStringLiteral("french")}, "", 0);
    // The most preferred language the program has wins.
    row("Spanish then French", {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")},
        "1", 1);
    row("German before English", {QStringLiteral("de"), QStringLiteral("en")}, "2", 2);
  }
  void localeNamesChooseTheLanguage() {
    QFETCH(QStringList, preferred);
    QFETCH(QString, autoText);
    QFETCH(int, langage);
    QCOMPARE(SystemLanguageMap::autoLangageText(preferred), autoText);

    FakeDesktop fake;
    fake.language.languages = preferred;
    App app(fake.desktop, testResourcesFolder());
    editSettings(app, [&](Settings &s) { s.AutoLangage = false; });
    editSettings(app, [&](Settings &s) { s.Langage = 2 - langage; }); // anything else
    // The automatic index and CheckSystemLangage must both follow the system list, whatever
    // Langage was stored.
    QCOMPARE(app.kAutoLangage(), langage);
    QCOMPARE(app.CheckSystemLangage(), langage);
    // An unsupported language is English, still automatic.
    QVERIFY(probe(app).texts().AutoLangage());
  }

  // The environment as the desktop session sets it, read by the real form.
  void environmentChoosesTheLanguage_data() {
    QTest::addColumn<QStringList>("environment"); // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    QTest::addColumn<int>("langage");
    QTest::addColumn<bool>("supported");
    const auto row = [](const char *name, const QStringList &e, int langage, bool supported) {
      QTest::newRow(name) << e << langage << supported;
    };
    const QString none;
    // With only LANG set, its language part decides.
    row("de_DE", {none, none, none, QStringLiteral("de_DE.UTF-8")}, 2, true);
    row("de_AT", {none, none, none, QStringLiteral("de_AT.UTF-8")}, 2, true);
    row("fr_FR", {none, none, none, QStringLiteral("fr_FR.UTF-8")}, 1, true);
    row("fr_CA", {none, none, none, QStringLiteral("fr_CA.UTF-8")}, 1, true);
    row("en_US", {none, none, none, QStringLiteral("en_US.UTF-8")}, 0, true);
    row("es_ES", {none, none, none, QStringLiteral("es_ES.UTF-8")}, 0, false);
    row("C", {none, none, none, QStringLiteral("C")}, 0, false);
    row("POSIX", {none, none, none, QStringLiteral("POSIX")}, 0, false);
    // LANGUAGE comes first: de wins over LANG's fr_FR.
    row("LANGUAGE over LANG", {QStringLiteral("de"), none, none, QStringLiteral("fr_FR.UTF-8")}, 2,
        true);
    // LANGUAGE is a colon-separated list read in order: es is skipped and fr gives 1, even though
    // LANG is English.
    row("LANGUAGE list", {QStringLiteral("es:fr:de"), none, none, QStringLiteral("en_US")}, 1,
        true);
    // When LANGUAGE names only unsupported languages, the row expects English and "unsupported",
    // even with LANG set to de_DE.
    row("LANGUAGE with nothing known",
        {QStringLiteral("es:it"), none, none, QStringLiteral("de_DE")}, 0, false);
    row("LC_MESSAGES over LANG",
        {none, none, QStringLiteral("fr_FR.UTF-8"), QStringLiteral("de_DE.UTF-8")}, 1, true);
    row("LC_ALL over LC_MESSAGES",
        {none, QStringLiteral("de_DE.UTF-8"), QStringLiteral("fr_FR.UTF-8"),
         QStringLiteral("en_US")},
        2, true);
    row("LANGUAGE over LC_ALL", {QStringLiteral("fr"), QStringLiteral("de_DE.UTF-8"), none, none},
        1, true);
  }
  void environmentChoosesTheLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(int, langage);
    QFETCH(bool, supported);
    // Lives until the end of the test, so both the reader and App see these values, and the old
    // ones are restored afterwards.
    const LocaleEnvironment locale(environment);

    QtSystemLanguage system;
    // preferredLanguages() here reads the real process environment set just above.
    const QString text = SystemLanguageMap::autoLangageText(system.preferredLanguages());
    QCOMPARE(text.isEmpty(), !supported);

    FakeDesktop fake;
    // The fake desktop's parts are used, except that the system language is the real reader.
    Desktop desktop{fake.msgBox,  fake.modal, fake.fileDialog, fake.urls,  fake.screen, fake.system,
                    fake.network, system,     fake.pageSetup,  fake.sound, fake.clock,  fake.sight};
    App app(desktop, testResourcesFolder());
    QCOMPARE(app.CheckSystemLangage(), langage);
    QVERIFY(probe(app).texts().AutoLangage());
  }

  // The whole start-up on a system in that language, before any preferences
  // file exists.
  void startUpFollowsTheSystemLanguage_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("fileMenu");
    QTest::newRow("French Canada") << QStringLiteral("fr-CA") << 1 << QStringLiteral("&Fichier");
    QTest::newRow("Austria") << QStringLiteral("de-AT") << 2 << QStringLiteral("&Ablage");
    QTest::newRow("Spain") << QStringLiteral("es-ES") << 0 << QStringLiteral("&File");
  }
  void startUpFollowsTheSystemLanguage() {
    QFETCH(QString, system);
    QFETCH(int, langage);
    QFETCH(QString, fileMenu);
    const TestEnvironment fresh;
    FakeDesktop fake;
    fake.language.languages = {system};
    App app(fake.desktop, testResourcesFolder());
    // Event_Open runs the whole start-up, which must apply the system's language to the texts and
    // menus.
    app.Event_Open();
    QCOMPARE(probe(app).texts().Langage(), langage);
    QVERIFY(probe(app).texts().AutoLangage());
    // The File menu's caption, with its letter, shows which texts were applied: "&Ablage" for an
    // Austrian system.
    QCOMPARE(probe(app).menuBar().item(QStringLiteral("FichierMenu"))->text(), fileMenu);
  }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
