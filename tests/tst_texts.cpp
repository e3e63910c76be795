/*
 * Tests that a language change reaches every text the interface shows: the text module's entries,
 * the menu captions, the preferences dialog's buttons and the buttons Qt draws itself. A Run
 * builds the windows, the text module and Qt's translations together, and its setLanguage writes
 * the language number into the preferences before asking the text module to write its texts again.
 * A Snapshot records every such text under a key, so two states of the interface can be compared
 * key by key. The tests switch between languages, use numbers outside the three known ones, and
 * check exact spacing, line layout, product addresses and Qt's standard buttons.
 */
#include "app/QtTranslations.h"
#include "support/TestEnvironment.h"
#include "support/WindowParts.h"
#include "texts/SiteConfig.h"
#include "windows/MainMenuBar.h"
#include "windows/PrefsDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Turns one of the UTF-16 site constants into a QString, so expected values can be built the way
// the program builds its own.
QString site(const char16_t *s) {
  return QString::fromUtf16(s);
}

// Everything the language can reach: every entry, every menu caption, the
// dialog buttons and the numeric entries.
struct Snapshot {
  QMap<QString, QString> values;

  // Keys are "entry N" for each text entry, "item <objectName>" for each named menu action, and
  // the button's object name for the two dialog buttons, so the same text always lands under the
  // same key in any run.
  static Snapshot of(WindowParts &parts) {
    Snapshot s;
    for (int i = 0; i < static_cast<int>(Txt::Count); ++i)
      s.values.insert(QStringLiteral("entry %1").arg(i), parts.live.texts[static_cast<Txt>(i)]);
    const auto items = parts.windows.menuBar().findChildren<QAction *>();
    // Actions without an object name are left out, since they would all share the key "item " and
    // overwrite one another.
    for (const QAction *a : items)
      if (!a->objectName().isEmpty())
        s.values.insert(QStringLiteral("item ") + a->objectName(), a->text());
    // A button that cannot be found is skipped rather than recorded, so its absence shows up only
    // as a missing key.
    for (const char *button : {"PBOk", "PBCancel"})
      if (auto *b = parts.windows.prefsDlg().findChild<QAbstractButton *>(QLatin1String(button)))
        s.values.insert(QLatin1String(button), b->text());
    return s;
  }

  // The keys whose values differ.
  QStringList differences(const Snapshot &other) const {
    // Only this snapshot's keys are walked: a key present only in `other` is not reported, and a
    // key missing from `other` compares against an empty string. Each line reads "key: mine /
    // theirs", for example "item FichierMenu: &Fichier / &Ablage".
    QStringList out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      if (other.values.value(it.key()) != it.value())
        out << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" / ") +
                   other.values.value(it.key());
    return out;
  }
};

// The texts with the windows that show them and Qt's own translations, as
// the program makes them.
struct Run {
  // Declared first because the next two members are built from it: qtTexts and the texts reference
  // both use parts.live.texts, which must already exist when they are initialised.
  WindowParts parts;
  QtTranslations qtTexts{parts.live.texts};
  TextModule &texts = parts.live.texts;

  // Copies the current settings, changes only Langage and hands them back through change(), then
  // has the text module write its texts, so each call acts like the user picking a language in the
  // preferences.
  void setLanguage(int langage) {
    Settings next = parts.live.preferences.value();
    next.Langage = langage;
    parts.live.preferences.change(next);
    texts.SetTexts();
  }
  QString caption(const char *item) {
    QAction *a = parts.windows.menuBar().item(QLatin1String(item));
    // A caption that does not exist returns a placeholder instead of crashing, so the comparison
    // fails with a readable value.
    return a ? a->text() : QStringLiteral("<no item>");
  }
};

QStringList standardButtonTexts() {
  // A new box is built on every call, so its texts come from whatever Qt translation is installed
  // at that moment and not from an earlier language.
  QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  return {box.button(QDialogButtonBox::Yes)->text(), box.button(QDialogButtonBox::No)->text(),
          box.button(QDialogButtonBox::Cancel)->text()};
}

} // namespace

class TestTexts : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void switchingBackToFrenchLeavesNothingGerman() {
    Snapshot pureFrench;
    {
      // The French run lives in its own scope, so its windows are destroyed before the second run
      // builds its own.
      Run french;
      french.setLanguage(Language::French);
      pureFrench = Snapshot::of(french.parts);
    }

    Run run;
    run.setLanguage(Language::French);
    // The run passes through French before German, so any text the German pass fails to overwrite
    // would still read French and not the construction caption.
    run.setLanguage(Language::German);
    const Snapshot german = Snapshot::of(run.parts);
    // The German pass really did change the interface...
    QVERIFY(german.differences(pureFrench).size() > 30);
    QCOMPARE(run.caption("FichierMenu"), QStringLiteral("&Ablage"));
    run.setLanguage(Language::French);
    // ...and nothing of it survives the way back.
    const QStringList left = Snapshot::of(run.parts).differences(pureFrench);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("; "))));
  }

  // A language number outside the three leaves every language text as the previous pass wrote it,
  // while the texts that do not depend on the language are written again.
  void anUnknownLanguageKeepsTheLanguageTexts() {
    Run run;
    run.setLanguage(Language::French);
    const Snapshot french = Snapshot::of(run.parts);

    // Spoil what every pass must write again, whatever the language.
    auto *ok = run.parts.windows.prefsDlg().findChild<QAbstractButton *>(QStringLiteral("PBOk"));
    auto *cancel =
        run.parts.windows.prefsDlg().findChild<QAbstractButton *>(QStringLiteral("PBCancel"));
    QVERIFY(ok && cancel);
    ok->setText(QStringLiteral("x"));
    cancel->setText(QStringLiteral("y"));
    run.texts.set(Txt::MailLink, QString());
    run.texts.set(Txt::Credit, QString());

    // Three is just past the three known numbers 0 to 2, so this pass takes the unknown-language
    // path.
    run.setLanguage(3);
    QCOMPARE(ok->text(), QStringLiteral("Ok"));
    QCOMPARE(cancel->text(), QStringLiteral("Annuler"));
    QCOMPARE(run.texts[Txt::MailLink], QStringLiteral("mailto:") + site(SiteConfig::ContactMail));
    QCOMPARE(run.texts[Txt::Credit], site(SiteConfig::CreditLine));
    // The products page falls back to the site's front page.
    QCOMPARE(run.texts[Txt::UrlProducts],
             site(SiteConfig::WebSite) + QStringLiteral("/index.html"));

    // Every language text and caption is still the French one.
    Snapshot after = Snapshot::of(run.parts);
    // The products address is dropped from both snapshots because the unknown language changes it
    // to the front-page fallback checked above.
    after.values.remove(QStringLiteral("entry %1").arg(static_cast<int>(Txt::UrlProducts)));
    Snapshot expected = french;
    expected.values.remove(QStringLiteral("entry %1").arg(static_cast<int>(Txt::UrlProducts)));
    const QStringList changed = after.differences(expected);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
  }

  void anUnknownLanguageFromTheStartWritesNoLanguageText() {
    Run run;
    // Seven is outside the known numbers, and it is the first language this run sees, so no pass
    // has filled the language texts before.
    run.setLanguage(7);
    QCOMPARE(run.texts[Txt::Warning], QString());
    QCOMPARE(run.texts[Txt::About], QString());
    QCOMPARE(run.texts[Txt::Infos], QString());
    QCOMPARE(run.texts[Txt::ProgName], QStringLiteral("Skirmora"));
    // The menus keep their construction captions.
    QCOMPARE(run.caption("FichierMenu"), QStringLiteral("&Fichier"));
    QCOMPARE(run.caption("MenuOpen"), QStringLiteral("Open"));
  }

  void aboutItemCaption_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("caption");
    QTest::newRow("English") << Language::English << QStringLiteral("About Skirmora...");
    QTest::newRow("French") << Language::French << QStringLiteral("À propos de Skirmora...");
    QTest::newRow("German") << Language::German << QStringLiteral("Über Skirmora...");
  }
  void aboutItemCaption() {
    QFETCH(int, langage);
    QFETCH(QString, caption);
    Run run;
    // Start from another language so the caption must follow the new one.
    run.setLanguage((langage + 1) % 3);
    run.setLanguage(langage);
    QCOMPARE(run.caption("AideApropos"), caption);
  }

  // Trailing blanks are part of these texts: messages are composed from
  // them, so a trimmed or "corrected" text changes what the user sees.
  void textsKeepTheirExactSpacing_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *name, int langage, Txt entry, const QString &text) {
      QTest::newRow(name) << langage << static_cast<int>(entry) << text;
    };
    // Each expected text is kept exactly as it stands, including a trailing blank, a missing blank
    // or an odd spelling, because the comparison is exact.
    row("English unknown I/O", 0, Txt::UnknownIOError, QStringLiteral("Unknown error I/O "));
    row("French unknown I/O", 1, Txt::UnknownIOError, QStringLiteral("Erreur inconnue E/S "));
    row("German unknown I/O", 2, Txt::UnknownIOError, QStringLiteral("Unbekannter Fehler I / O"));
    row("French version", 1, Txt::Version, QStringLiteral("Version "));
    row("German version", 2, Txt::Version, QStringLiteral("Version"));
    row("English file error", 0, Txt::IOErrorFile, QStringLiteral("Error Read/Write. file: "));
    row("German about", 2, Txt::About, QStringLiteral("Über "));
    row("English welcome", 0, Txt::Welcome, QStringLiteral("Wellcome in"));
  }
  void textsKeepTheirExactSpacing() {
    QFETCH(int, langage);
    QFETCH(int, entry);
    QFETCH(QString, text);
    Run run;
    run.setLanguage(langage);
    QCOMPARE(run.texts[static_cast<Txt>(entry)], text);
  }

  void infosHasFourIndentedLines_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QList<int>>("blanks");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("English") << 0 << QList<int>{5, 5, 5, 11}
                             << QStringLiteral("Creation date: November 18, 2014");
    QTest::newRow("French") << 1 << QList<int>{5, 5, 5, 12}
                            << QStringLiteral("Date de création: 18 novembre 2014");
    QTest::newRow("German") << 2 << QList<int>{3, 3, 3, 9}
                            << QStringLiteral("Erstellungsdatum: 18. November 2014");
  }
  void infosHasFourIndentedLines() {
    QFETCH(int, langage);
    QFETCH(QList<int>, blanks);
    QFETCH(QString, lastLine);
    Run run;
    run.setLanguage(langage);
    const QStringList lines = run.texts[Txt::Infos].split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
      const QString &line = lines.at(i);
      // The number of leading blanks is the full length minus the trimmed length; with no trailing
      // blanks, which the next check requires, "     Version" gives 12 - 7 = 5.
      const qsizetype lead = line.size() - QStringView(line).trimmed().size();
      QCOMPARE(lead, blanks.at(i));
      QVERIFY(!line.endsWith(QLatin1Char(' ')));
    }
    // The last line is compared trimmed, so its indentation is checked only by the blank count
    // above.
    QCOMPARE(lines.last().trimmed(), lastLine);
  }

  void productsPageFollowsTheLanguage_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("page");
    QTest::newRow("English") << 0 << QStringLiteral("/Contents/ProductsEnglish.html");
    QTest::newRow("French") << 1 << QStringLiteral("/Contents/ProductsFrench.html");
    QTest::newRow("German") << 2 << QStringLiteral("/Contents/ProductsGerman.html");
  }
  void productsPageFollowsTheLanguage() {
    QFETCH(int, langage);
    QFETCH(QString, page);
    Run run;
    run.setLanguage(langage);
    const QString url = run.texts[Txt::UrlProducts];
    QCOMPARE(url, site(SiteConfig::WebSite) + page);
    // A doubled slash would appear if the site address ended with a slash before the page was
    // appended.
    QVERIFY(!url.contains(QStringLiteral("//Contents")));
    QVERIFY(QUrl(url).isValid());
    QCOMPARE(run.texts[Txt::MailLink], QStringLiteral("mailto:") + site(SiteConfig::ContactMail));
  }

  // Qt draws some buttons and dialogs itself; they follow the interface
  // language through Qt's own translations, live.
  void qtStandardButtonsFollowTheLanguage() {
    const QString catalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The test cannot run without Qt's installed French catalogue, so its absence fails with a
    // message that points to the missing translations.
    QVERIFY2(QFile::exists(catalogues + QStringLiteral("/qtbase_fr.qm")),
             "Qt's translations are not installed (Debian: qt6-translations-l10n)");
    Run run;
    run.setLanguage(Language::English);
    const QStringList english = standardButtonTexts();
    QCOMPARE(english, QStringList({QStringLiteral("&Yes"), QStringLiteral("&No"),
                                   QStringLiteral("Cancel")}));

    // A box made while English is active; it shows whether boxes that already exist are translated
    // again, not only new ones.
    QDialogButtonBox open(QDialogButtonBox::Cancel);
    run.setLanguage(Language::French);
    QCOMPARE(standardButtonTexts(), QStringList({QStringLiteral("&Oui"), QStringLiteral("&Non"),
                                                 QStringLiteral("Annuler")}));
    // The existing box takes the new text only after the language change event it was sent has
    // been delivered, which needs the event loop to run.
    QCoreApplication::processEvents();
    QCOMPARE(open.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));

    run.setLanguage(Language::German);
    QCOMPARE(standardButtonTexts(), QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                                 QStringLiteral("Abbrechen")}));
    // A language outside the three changes nothing, Qt's texts included.
    run.setLanguage(3);
    // Language 3 leaves the German translation installed, so even the Cancel text of a new box
    // stays German.
    QCOMPARE(standardButtonTexts().last(), QStringLiteral("Abbrechen"));

    run.setLanguage(Language::English);
    QCOMPARE(standardButtonTexts(), english);
    QCoreApplication::processEvents();
    QCOMPARE(open.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
  }
};

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
