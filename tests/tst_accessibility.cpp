#include "app/App.h"
#include "game/Canvas.h"
#include "game/MW.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "update/ui/UpdateDlg.h"
#include "windows/AboutDlg.h"
#include "windows/LinkLabel.h"
#include "windows/MainMenuBar.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/Winfos.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr const char *LanguageNames[] = {"English", "French", "German"};

// What a screen reader would call the object: its name, or for a control
// that has none of its own (a popup on Linux speaks its value as its name),
// the label tied to it.
QString spokenName(QAccessibleInterface &i) {
  const auto labels = i.relations(QAccessible::Label);
  if (!labels.isEmpty() && labels.first().first)
    return labels.first().first->text(QAccessible::Name).trimmed();
  return i.text(QAccessible::Name).trimmed();
}

bool actionable(QAccessibleInterface &i) {
  if (i.state().focusable)
    return true;
  QAccessibleActionInterface *actions = i.actionInterface();
  return actions && !actions->actionNames().isEmpty();
}

QString describe(QAccessibleInterface &i) {
  const QObject *o = i.object();
  return QStringLiteral("%1 \"%2\" (role %3)")
      .arg(o ? (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                          : o->objectName())
             : QStringLiteral("?"),
           i.text(QAccessible::Name))
      .arg(int(i.role()));
}

// One window's tree: how many objects a screen reader can name, and what is
// wrong.
struct Walk {
  int named = 0;
  QStringList problems;

  void visit(QAccessibleInterface &parent) {
    QHash<QString, QString> siblings;
    for (int k = 0; k < parent.childCount(); ++k) {
      QAccessibleInterface *child = parent.child(k);
      if (!child)
        continue;
      QObject *o = child->object();
      // A menu is in the tree while closed; the toolkit's own holders of a
      // scrolling area's bars come and go with the bars. Any other widget not
      // shown is not in the tree.
      if (o && o->isWidgetType() && !qobject_cast<QMenu *>(o) &&
          !o->objectName().startsWith(QLatin1String("qt_scrollarea_")) &&
          static_cast<QWidget *>(o)->isHidden()) {
        problems << QStringLiteral("hidden widget in the tree: ") + describe(*child);
        continue;
      }
      // A hidden menu item (the Tools menu) is not offered.
      if (child->state().invisible && o && !o->isWidgetType())
        continue;
      const QString name = spokenName(*child);
      if (!name.isEmpty())
        ++named;
      if (actionable(*child)) {
        if (name.isEmpty()) {
          problems << QStringLiteral("no name: ") + describe(*child);
        } else {
          if (siblings.contains(name))
            problems << QStringLiteral("two siblings named \"%1\": %2 and %3")
                            .arg(name, siblings.value(name), describe(*child));
          siblings.insert(name, describe(*child));
        }
      }
      visit(*child);
    }
  }
};

Walk walkWindow(QWidget &window) {
  Walk w;
  QAccessibleInterface *root = QAccessible::queryAccessibleInterface(&window);
  if (!root) {
    w.problems << QStringLiteral("no accessible interface");
    return w;
  }
  // A window is named by its title; a splash has none, a menu has its title
  // item's.
  if (root->text(QAccessible::Name).trimmed().isEmpty() && window.windowTitle().isEmpty() &&
      window.windowType() != Qt::SplashScreen && window.windowType() != Qt::Popup)
    w.problems << QStringLiteral("window without a name");
  w.visit(*root);
  return w;
}

// A started application whose modal windows close at once.
struct Started {
  Started() {
    fake.network.connected = false;
    app = std::make_unique<App>(fake.desktop, testResourcesFolder(), quietUpdater());
    app->Event_Open();
  }
  void setLanguage(int langage) {
    editSettings(*app, [&](Settings &s) { s.AutoLangage = false; });
    editSettings(*app, [&](Settings &s) { s.Langage = langage; });
    app->SetTexts();
  }
  // The window as the user meets it: shown, arranged for the language.
  Walk walkShown(QWidget &window) {
    window.show();
    QCoreApplication::processEvents();
    Walk w = walkWindow(window);
    window.hide();
    return w;
  }

  FakeDesktop fake;
  std::unique_ptr<App> app;
};

} // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

  TestEnvironment env;

private slots:
  void initTestCase() { QAccessible::setActive(true); }

  // Every window and dialog, in each language: every control a person can
  // reach or act on has a name, no two siblings share one, and nothing
  // hidden is in the tree. The table goes to the test's output.
  void everyWindowInEveryLanguageNamesItsControls() {
    Started s;
    using Opener = std::function<Walk(Started &)>;
    const QList<QPair<QString, Opener>> windows = {
        {QStringLiteral("main window"),
         [](Started &st) {
           MW &w = probe(*st.app).mw();
           w.show();
           Walk all = walkWindow(w);
           // A closed menu shows no items: each is opened in turn, as a
           // screen reader's user would.
           for (QAction *title : probe(*st.app).menuBar().actions()) {
             if (!title->isVisible() || !title->menu())
               continue;
             QMenu &menu = *title->menu();
             menu.popup(QPoint(0, 0));
             const Walk items = walkWindow(menu);
             menu.hide();
             all.named += items.named;
             for (const QString &p : items.problems)
               all.problems << menu.title() + QStringLiteral(": ") + p;
           }
           return all;
         }},
        {QStringLiteral("About box"),
         [](Started &st) { return st.walkShown(probe(*st.app).aboutDlg()); }},
        {QStringLiteral("preferences"),
         [](Started &st) { return st.walkShown(probe(*st.app).prefsDlg()); }},
        {QStringLiteral("information"),
         [](Started &st) { return st.walkShown(probe(*st.app).winfos()); }},
        {QStringLiteral("splash"),
         [](Started &st) { return st.walkShown(probe(*st.app).splash()); }},
        {QStringLiteral("update offer"),
         [](Started &st) {
           Walk w;
           st.fake.modal.whileShown = [&w](QDialog &dialog) { w = walkWindow(dialog); };
           probe(*st.app).updateWindows().offer({QStringLiteral("2.0.0"), QStringLiteral("1.2.3"),
                                                 QStringLiteral("Faster."),
                                                 QUrl(QStringLiteral("https://127.0.0.1/notes"))});
           st.fake.modal.whileShown = {};
           return w;
         }},
        {QStringLiteral("update progress"),
         [](Started &st) {
           probe(*st.app).updateWindows().downloadStarted([] {});
           QWidget *progress = probe(*st.app).updateWindows().progress();
           Walk w = walkWindow(*progress);
           probe(*st.app).updateWindows().downloadEnded();
           return w;
         }},
    };

    QString table = QStringLiteral("\n%1 | %2 | %3 | %4\n")
                        .arg(QStringLiteral("window"), -16)
                        .arg(QLatin1String(LanguageNames[0]), -12)
                        .arg(QLatin1String(LanguageNames[1]), -12)
                        .arg(QLatin1String(LanguageNames[2]), -12);
    QStringList failures;
    for (const auto &[title, open] : windows) {
      QString line = QStringLiteral("%1").arg(title, -16);
      for (int langage : {0, 1, 2}) {
        s.setLanguage(langage);
        const Walk w = open(s);
        line += QStringLiteral(" | %1").arg(
            w.problems.isEmpty() ? QStringLiteral("ok, %1 named").arg(w.named)
                                 : QStringLiteral("%1 FAULTS").arg(w.problems.size()),
            -12);
        for (const QString &p : w.problems)
          failures
              << QStringLiteral("%1, %2: %3").arg(title, QLatin1String(LanguageNames[langage]), p);
        QVERIFY2(w.named > 0, qPrintable(title));
      }
      table += line + QLatin1Char('\n');
    }
    qInfo().noquote() << table;
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
  }

  // The key fields and the language popup are known by their own labels,
  // not by the group's title or the popup's value.
  void thePreferencesControlsAreKnownByTheirLabels() {
    Started s;
    s.setLanguage(0);
    PrefsDlg &d = probe(*s.app).prefsDlg();
    d.show();
    const auto nameOf = [](QWidget &w) {
      return spokenName(*QAccessible::queryAccessibleInterface(&w));
    };
    QCOMPARE(nameOf(d.TFRight()), QStringLiteral("Touche clavier pour lancer la fusée"));
    QCOMPARE(nameOf(d.TFLeft()), QStringLiteral("Touche clavier pour lancer la bombe"));
    QCOMPARE(nameOf(d.PPLangage()), QStringLiteral("Langage choice"));
    d.hide();
  }

  void theGameAreaSaysWhatItIsAndWhichKeysPlay_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("English") << 0 << QStringLiteral("Game area")
                             << QStringLiteral(
                                    "Press a to fire the rocket and b to drop the bomb.");
    QTest::newRow("French") << 1 << QStringLiteral("Zone de jeu")
                            << QStringLiteral(
                                   "Appuyez sur a pour lancer la fusée et sur b pour lâcher la "
                                   "bombe.");
    QTest::newRow("German") << 2 << QStringLiteral("Spielfeld")
                            << QStringLiteral("Drücken Sie a, um die Rakete zu starten, und b, "
                                              "um die Bombe abzuwerfen.");
  }
  void theGameAreaSaysWhatItIsAndWhichKeysPlay() {
    QFETCH(int, langage);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Started s;
    // Keys changed in the preferences are named at once.
    s.fake.modal.whileShown = [](QDialog &dialog) {
      auto &prefs = static_cast<PrefsDlg &>(dialog);
      prefs.TFRight().setText(QStringLiteral("a"));
      prefs.TFLeft().setText(QStringLiteral("b"));
      prefs.PBOk().click();
    };
    probe(*s.app).menuBar().item(QStringLiteral("AidePreferences"))->trigger();
    s.fake.modal.whileShown = {};
    s.setLanguage(langage);
    QAccessibleInterface *canvas =
        QAccessible::queryAccessibleInterface(&probe(*s.app).mw().Cnvs());
    QCOMPARE(canvas->text(QAccessible::Name), name);
    QCOMPARE(canvas->text(QAccessible::Description), description);
  }

  // The About box's links are links: reached with Tab, opened by their
  // action as by a click.
  void theAboutLinksAreFocusableLinksWithAnAction_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("web") << QStringLiteral("STURL")
                         << QStringLiteral(
                                "https://www.harrowend.example/Contents/ProductsEnglish.html");
    QTest::newRow("mail") << QStringLiteral("STmailName")
                          << QStringLiteral("mailto:contact@harrowend.example");
  }
  void theAboutLinksAreFocusableLinksWithAnAction() {
    QFETCH(QString, link);
    QFETCH(QString, address);
    Started s;
    s.fake.network.connected = true;
    s.app->GetNetworkInterface();
    s.setLanguage(0);
    AboutDlg &d = probe(*s.app).aboutDlg();
    d.show();
    auto *label = d.findChild<LinkLabel *>(link);
    QVERIFY(label);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(i->role(), QAccessible::Link);
    QVERIFY(i->state().focusable);
    QVERIFY(!i->text(QAccessible::Name).isEmpty());
    QAccessibleActionInterface *actions = i->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(s.fake.urls.opened, QList<QUrl>{QUrl(address)});
    d.hide();
  }

  // After the information window, the keyboard is on the game area, a canvas
  // that a screen reader can announce.
  void theGameAreaHasTheFocusAfterTheInformationWindow() {
    Started s;
    // The greeting's two seconds are over.
    probe(*s.app).splash().CacheSplashScreen();
    MW &w = probe(*s.app).mw();
    // The widget the window gives the keyboard whenever it comes to the front.
    QCOMPARE(w.focusWidget(), &w.Cnvs());
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(&w.Cnvs());
    QCOMPARE(canvas->role(), QAccessible::Canvas);
    QVERIFY(canvas->state().focusable);
  }

  // The About box's lines are the dialog's own children: no unnamed level
  // of the scroll area stands between; the description is named in the
  // language in force.
  void theAboutLinesStandRightUnderTheBox_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("description");
    QTest::newRow("English") << 0 << QStringLiteral("Description");
    QTest::newRow("French") << 1 << QStringLiteral("Présentation du jeu");
    QTest::newRow("German") << 2 << QStringLiteral("Beschreibung");
  }
  void theAboutLinesStandRightUnderTheBox() {
    QFETCH(int, langage);
    QFETCH(QString, description);
    Started s;
    s.setLanguage(langage);
    AboutDlg &d = probe(*s.app).aboutDlg();
    d.show();
    QCoreApplication::processEvents();
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&d);
    QSet<QObject *> children;
    for (int k = 0; k < box->childCount(); ++k) {
      QAccessibleInterface *child = box->child(k);
      QVERIFY(child);
      QVERIFY2(child->role() != QAccessible::Client || !child->text(QAccessible::Name).isEmpty(),
               child->object()->metaObject()->className());
      children << child->object();
    }
    for (QWidget *line :
         {static_cast<QWidget *>(&d.STVersion()), static_cast<QWidget *>(&d.EFAbout()),
          static_cast<QWidget *>(&d.STSystemName()), static_cast<QWidget *>(&d.PBOk())})
      QVERIFY2(children.contains(line), qPrintable(line->objectName()));
    QCOMPARE(QAccessible::queryAccessibleInterface(&d.EFAbout())->text(QAccessible::Name),
             description);
    d.hide();
  }

  // Greyed where this copy has no updater of its own, the update check box
  // says why, to the mouse and to screen readers, in the language in force.
  void theGreyedUpdateCheckSaysWhy_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("why");
    QTest::newRow("English") << 0
                             << QStringLiteral("This copy of Skirmora has no updater of its own: "
                                               "it is updated by the system that installed it.");
    QTest::newRow("French") << 1
                            << QStringLiteral("Cette copie de Skirmora n'a pas de mise à jour "
                                              "intégrée : elle est mise à jour par le système "
                                              "qui l'a installée.");
    QTest::newRow("German") << 2
                            << QStringLiteral("Diese Kopie von Skirmora hat keine eigene "
                                              "Aktualisierung: Sie wird von dem System "
                                              "aktualisiert, das sie installiert hat.");
  }
  void theGreyedUpdateCheckSaysWhy() {
    QFETCH(int, langage);
    QFETCH(QString, why);
    Started s;
    s.setLanguage(langage);
    PrefsDlg &d = probe(*s.app).prefsDlg();
    d.edit(probe(*s.app).preferences().value(), false);
    QVERIFY(!d.CBUpdAtStart().isEnabled());
    QCOMPARE(d.CBUpdAtStart().toolTip(), why);
    QCOMPARE(
        QAccessible::queryAccessibleInterface(&d.CBUpdAtStart())->text(QAccessible::Description),
        why);
    d.edit(probe(*s.app).preferences().value(), true);
    QVERIFY(d.CBUpdAtStart().toolTip().isEmpty());
    QVERIFY(QAccessible::queryAccessibleInterface(&d.CBUpdAtStart())
                ->text(QAccessible::Description)
                .isEmpty());
  }

  // The main window's storage list is never shown: no screen reader finds it.
  void theHiddenRecentsListIsNotInTheTree() {
    Started s;
    MW &w = probe(*s.app).mw();
    QAccessibleInterface *content =
        QAccessible::queryAccessibleInterface(w.LBRecents().parentWidget());
    QVERIFY(content);
    for (int k = 0; k < content->childCount(); ++k)
      QVERIFY(content->child(k)->object() != &w.LBRecents());
    QCOMPARE(content->indexOfChild(QAccessible::queryAccessibleInterface(&w.Cnvs())), 0);
  }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
