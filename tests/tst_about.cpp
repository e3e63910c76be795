/*
 * Tests the About box of a fully started App running over the recording desktop. It covers the
 * box's pixel layout, tab order, colours, its texts in each language, how it looks without a
 * network, the three ways to close it, its links, how it scrolls on small screens and the cursor
 * over its links. Started builds and opens the App. showAbout puts a hook on the fake modal
 * display, triggers the Help menu's About item so the hook acts on the box while it is shown, then
 * takes the hook off. Texts and textsOf record the six lines a language changes.
 */
#include "app/App.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {
// A started application in a system language and its About box.
struct Started {
  // The fake's language and connection are set before the App exists, so whatever the App reads of
  // them while it is built and opened sees these values.
  explicit Started(const QString &system = QStringLiteral("en_US"), bool connected = true) {
    fake.language.languages = {system};
    fake.network.connected = connected;
    app = std::make_unique<App>(fake.desktop, testResourcesFolder(), quietUpdater());
    app->Event_Open();
  }
  // Reaches the box through the probe without showing it, for tests that only read its widgets.
  AboutDlg &about() { return probe(*app).aboutDlg(); }
  // The About command; `user` acts on the box while it is on screen, after
  // the window system has activated it.
  void showAbout(const std::function<void(AboutDlg &)> &user) {
    // The cast holds only because the sole modal window these tests open while the hook is set is
    // the About box; activation is awaited so that key clicks and focus reach it.
    fake.modal.whileShown = [user](QDialog &window) {
      auto &dlg = static_cast<AboutDlg &>(window);
      dlg.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&dlg));
      user(dlg);
    };
    // Returns once the modal display has ended, so anything `user` recorded can be read right
    // after this call.
    probe(*app).menuBar().item(QStringLiteral("AideApropos"))->trigger();
    // Cleared so that a later modal window in the same test is not handed to a stale hook that
    // holds references to locals.
    fake.modal.whileShown = {};
  }
  // Writing the setting alone is not enough: SetTexts must follow for the windows to take the new
  // language.
  void setLanguage(int langage) {
    editSettings(*app, [&](Settings &s) { s.Langage = langage; });
    app->SetTexts();
  }

  FakeDesktop fake;
  std::unique_ptr<App> app;
};

struct Texts {
  QString title, version, localIP, update, firstInfo, emailTo;
};

// Only the description's first paragraph is kept (section 0 of the text split at line feeds); the
// rest of the text is not compared.
Texts textsOf(const AboutDlg &d) {
  return {d.windowTitle(),
          d.STVersion().text(),
          d.STLocalIP().text(),
          d.STUpdate().text(),
          d.EFAbout().toPlainText().section(QLatin1Char('\n'), 0, 0),
          d.STemailTo().text()};
}
} // namespace

// The About box: its layout, its texts in the language in force, its links.
class TestAbout : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  // The update line sits above the web link (335 against 357). Ok starts at 477 and is 20 tall,
  // ending at 497, which leaves a 20-pixel margin in the 517-pixel box.
  void initLaysOutTheLinesBelowTheWebLink() {
    Started s;
    AboutDlg &d = s.about();
    QCOMPARE(d.STURL().y(), 357);
    QCOMPARE(d.STUpdate().y(), 335);
    QCOMPARE(d.STemailTo().y(), 377);
    QCOMPARE(d.STmailName().y(), 395);
    QCOMPARE(d.STSystem().y(), 420);
    QCOMPARE(d.STSystemName().y(), 445);
    QCOMPARE(d.PBOk().y(), 477);
    QCOMPARE(d.PBOk().height(), 20);
    QCOMPARE(d.height(), 517);
    QCOMPARE(d.width(), 342);
  }

  void controlsTabOrderAndColours() {
    Started s;
    AboutDlg &d = s.about();
    QStringList chain;
    QWidget *w = &d.PBOk();
    // The lines above Ok stand on the box's scrolling page.
    const QWidget *page = d.Body().widget();
    // Walks the focus chain from Ok and keeps only the box's own controls and the lines on its
    // scrolling page, stopping after twelve names.
    for (; chain.size() < 12; w = w->nextInFocusChain())
      if (w->parentWidget() == &d || w->parentWidget() == page)
        chain << w->objectName();
    QCOMPARE(chain, QStringList({"PBOk", "STCopyright", "STVersion", "STLocalIP", "ImageWell1",
                                 "STUpdate", "STURL", "EFAbout", "STemailTo", "STmailName",
                                 "STSystem", "STSystemName"}));
    QVERIFY(d.PBOk().isDefault());
    QCOMPARE(d.PBOk().text(), QStringLiteral("Ok"));
    // Both links are drawn blue and underlined, like web links.
    for (const QLabel *link : {&d.STURL(), &d.STmailName()}) {
      QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
      QVERIFY(link->font().underline());
    }
    QCOMPARE(d.STURL().text(), QStringLiteral("Harrowend"));
    QCOMPARE(d.STmailName().text(), QStringLiteral("Harrowend House"));
    QCOMPARE(d.EFAbout().palette().color(QPalette::Base), QColor(0xCB, 0xFC, 0xEA));
    QVERIFY(d.EFAbout().isReadOnly());
    QCOMPARE(d.ImageWell1().pixmap().isNull(), false);
    // Outside texts are never read as markup.
    for (const QLabel *l : {&d.STLocalIP(), &d.STSystem(), &d.STSystemName(), &d.STmailName()})
      QCOMPARE(l->textFormat(), Qt::PlainText);
    // These values come from the recording desktop's system information, not from the host running
    // the test.
    QCOMPARE(d.STSystem().text(), QStringLiteral("12"));
    QCOMPARE(d.STSystemName().text(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    QCOMPARE(d.STCopyright().text(), QStringLiteral("Made by Harrowend House"));
  }

  // Compared verbatim, spacing and all: the German version line has no space after "Version", and
  // the description lines keep their leading spaces.
  void textsFollowTheLanguageAtEachOpening_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("German") << 2
                            << QStringList{QStringLiteral("Über Skirmora..."),
                                           QStringLiteral("Version1.2.3 (Build 45)"),
                                           QStringLiteral("lokale IP-Adresse:192.0.2.10"),
                                           QStringLiteral("Für die Aktualisierung besuchen der "
                                                          "Website:"),
                                           QStringLiteral("   Skirmora ist ein Spiel: Rakete gegen "
                                                          "Bomber."),
                                           QStringLiteral("Anregungen und Anmerkungen schreiben "
                                                          "Sie bitte an:")};
    QTest::newRow("French") << 1
                            << QStringList{QStringLiteral("À propos de Skirmora..."),
                                           QStringLiteral("Version 1.2.3 (Build 45)"),
                                           QStringLiteral("Adresse IP locale:192.0.2.10"),
                                           QStringLiteral("Pour les mises à jour visiter le site:"),
                                           QStringLiteral("     Skirmora est un jeu: fusée contre "
                                                          "bombardier."),
                                           QStringLiteral("Suggestions et remarques, écrivez à:")};
  }
  // The box is first shown in the default English, then the language changes and the box is shown
  // again; the texts must be set again at each opening, not only when the box is built.
  void textsFollowTheLanguageAtEachOpening() {
    QFETCH(int, langage);
    QFETCH(QStringList, expected);
    Started s;
    Texts before;
    s.showAbout([&before](AboutDlg &d) { before = textsOf(d); });
    QCOMPARE(before.title, QStringLiteral("About Skirmora..."));
    QCOMPARE(before.version, QStringLiteral("Version 1.2.3 (Build 45)"));
    QCOMPARE(before.localIP, QStringLiteral("Local IP adress:192.0.2.10"));
    QCOMPARE(before.update, QStringLiteral("For updates, visit the site:"));
    QCOMPARE(before.firstInfo, QStringLiteral("     Skirmora is a game: rocket against bomber."));
    QCOMPARE(before.emailTo, QStringLiteral("Suggestions and comments, write to:"));
    QVERIFY(s.about().isHidden());

    s.setLanguage(langage);
    Texts after;
    s.showAbout([&after](AboutDlg &d) { after = textsOf(d); });
    QCOMPARE(QStringList({after.title, after.version, after.localIP, after.update, after.firstInfo,
                          after.emailTo}),
             expected);
  }

  void withoutConnectionTheAddressIsUnknownAndTheWebLinesAbsent() {
    Started s(QStringLiteral("en_US"), false);
    // Each flag starts at the opposite of its expected value, so if the hook never ran all three
    // checks would fail.
    bool update = true, web = true, mail = false;
    QString address;
    s.showAbout([&](AboutDlg &d) {
      address = d.STLocalIP().text();
      update = d.STUpdate().isVisible();
      web = d.STURL().isVisible();
      mail = d.STmailName().isVisible();
    });
    // Without a connection the address is shown as question marks, and only the mail line is still
    // shown.
    QCOMPARE(address, QStringLiteral("Local IP adress:???.???.???.???"));
    QVERIFY(!update);
    QVERIFY(!web);
    QVERIFY(mail);
  }

  void okOrReturnOrTheCloseBoxEndTheModalDisplay_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Ok") << 0;
    QTest::newRow("Return") << 1;
    QTest::newRow("close box") << 2;
  }
  // Way 0 clicks Ok, way 1 presses Return (Ok is the default button), way 2 closes the window the
  // way the close box does.
  void okOrReturnOrTheCloseBoxEndTheModalDisplay() {
    QFETCH(int, way);
    Started s;
    bool hidden = false;
    s.showAbout([&](AboutDlg &d) {
      if (way == 0)
        QTest::mouseClick(&d.PBOk(), Qt::LeftButton);
      else if (way == 1)
        QTest::keyClick(&d, Qt::Key_Return);
      else
        d.close();
      // Read inside the hook, straight after the action, while the modal display is still running.
      hidden = d.isHidden();
    });
    QVERIFY(hidden);
  }

  void linksOpenTheirAddresses_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("web, English") << 0 << QStringLiteral("STURL")
                                  << QStringLiteral("https://www.harrowend.example/Contents/"
                                                    "ProductsEnglish.html");
    QTest::newRow("web, German") << 2 << QStringLiteral("STURL")
                                 << QStringLiteral("https://www.harrowend.example/Contents/"
                                                   "ProductsGerman.html");
    // The mail address is the same in every language; French is used only to show that a language
    // other than English still gives it.
    QTest::newRow("mail") << 1 << QStringLiteral("STmailName")
                          << QStringLiteral("mailto:contact@harrowend.example");
  }
  void linksOpenTheirAddresses() {
    QFETCH(int, langage);
    QFETCH(QString, link);
    QFETCH(QString, address);
    Started s;
    s.setLanguage(langage);
    s.showAbout([&](AboutDlg &d) {
      auto *label = d.findChild<QLabel *>(link);
      QVERIFY(label);
      // Clicks at (5, 5), inside the label's text, as a user would.
      QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
      // After a click the link keeps its text and the box stays open.
      QCOMPARE(d.STURL().text(), QStringLiteral("Harrowend"));
      QVERIFY(d.isVisible());
    });
    // Exactly one address goes to the desktop, and no message box appears when a handler is found.
    QCOMPARE(s.fake.urls.opened, QList<QUrl>{QUrl(address)});
    QVERIFY(s.fake.msgBox.shown.isEmpty());
  }

  // Without a browser or mail program the address is shown, to be copied.
  void anAddressNoProgramOpensIsShownToTheUser_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("web link") << QStringLiteral("STURL")
                              << QStringLiteral("https://www.harrowend.example/Contents/"
                                                "ProductsEnglish.html");
    QTest::newRow("mail link") << QStringLiteral("STmailName")
                               << QStringLiteral("contact@harrowend.example");
    QTest::newRow("Help menu") << QStringLiteral("MenuHome")
                               << QStringLiteral("https://www.harrowend.example/Contents/"
                                                 "ProductsEnglish.html");
  }
  // The source is either a menu item's name or a link's name; item() gives null for a link, which
  // is then clicked in the box instead.
  void anAddressNoProgramOpensIsShownToTheUser() {
    QFETCH(QString, source);
    QFETCH(QString, shown);
    Started s;
    s.fake.urls.handlerFound = false;
    if (QAction *item = probe(*s.app).menuBar().item(source))
      item->trigger();
    else
      s.showAbout([&](AboutDlg &d) {
        QTest::mouseClick(d.findChild<QLabel *>(source), Qt::LeftButton, {}, QPoint(5, 5));
      });
    // The desktop is still asked to open the address once; failing that, one message box shows the
    // address on its last line.
    QCOMPARE(s.fake.urls.opened.size(), 1);
    QCOMPARE(s.fake.msgBox.shown.size(), 1);
    const QString text = s.fake.msgBox.shown.first().text;
    // For the mail link the address is shown without the mailto scheme, ready to paste.
    QVERIFY2(text.endsWith(QStringLiteral("\n") + shown), qPrintable(text));
    QVERIFY(text.startsWith(QStringLiteral("No program could open this address.")));
  }

  // The output's size divided by the desktop's scale is what the program is
  // told in logical pixels; a panel takes 32 of them.
  void noLineIsCutWhereverTheBoxIsScrolled_data() {
    QTest::addColumn<QSize>("output");
    QTest::addColumn<double>("scale");
    for (const QSize output : {QSize(1280, 720), QSize(1366, 768), QSize(1600, 900),
                               QSize(1920, 1080), QSize(2560, 1440)}) {
      for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        const QString row =
            QStringLiteral("%1x%2 at %3").arg(output.width()).arg(output.height()).arg(scale);
        QTest::newRow(qPrintable(row)) << output << scale;
      }
    }
  }
  // For example, 1366x768 at 1.5 gives an area 910 wide (int of 910.67) and 512 − 32 = 480 tall,
  // starting 32 pixels down; the 517-pixel box must then shrink and scroll.
  void noLineIsCutWhereverTheBoxIsScrolled() {
    QFETCH(QSize, output);
    QFETCH(double, scale);
    constexpr int Panel = 32;
    Started s;
    const QRect area(0, Panel, int(output.width() / scale), int(output.height() / scale) - Panel);
    s.fake.screen.area = area;
    s.showAbout([&](AboutDlg &d) {
      // Framed, or with room for a frame while the frame is not known yet.
      const int frame = std::max(d.frameGeometry().height() - d.height(), 0);
      QVERIFY2(
          d.height() + frame <= area.height(),
          qPrintable(QStringLiteral("%1 + %2 > %3").arg(d.height()).arg(frame).arg(area.height())));
      const QWidget &page = *d.Body().widget();
      QWidget &view = *d.Body().viewport();
      QScrollBar &bar = *d.Body().verticalScrollBar();
      QSet<const QWidget *> seenWhole;
      QSet<const QWidget *> shownNow;
      const auto check = [&](const QString &where) {
        shownNow.clear();
        // A mask on the viewport narrows what is really seen; shifting by the bar's value turns
        // the visible rectangle into page coordinates.
        const QRect visible = view.mask().isEmpty() ? view.rect() : view.mask().boundingRect();
        const QRect onPage = visible.translated(0, bar.value());
        for (const QWidget *w : page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
          if (!w->isVisibleTo(&page))
            continue;
          // Each shown line must lie wholly inside or wholly outside the visible part; any partial
          // overlap is a cut line.
          const QRect part = w->geometry() & onPage;
          QVERIFY2(part.isEmpty() || part == w->geometry(),
                   qPrintable(w->objectName() + QStringLiteral(" cut ") + where));
          if (!part.isEmpty()) {
            seenWhole << w;
            shownNow << w;
          }
        }
        // Ok and the lines never overlap.
        QVERIFY(d.Body().geometry().bottom() < d.PBOk().y());
      };
      // Every scroll position from 0 to the maximum is checked, one pixel at a time.
      for (int v = 0; v <= bar.maximum(); ++v) {
        bar.setValue(v);
        check(QStringLiteral("scrolled to %1").arg(v));
      }
      int lines = 0;
      for (const QWidget *w : page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        lines += w->isVisibleTo(&page) ? 1 : 0;
      // Every shown line must have been seen whole at some position, so no line is only ever
      // reachable cut off.
      QCOMPARE(seenWhole.size(), lines);
      // Tab scrolls to what it reaches, and shows it whole.
      bar.setValue(0);
      d.PBOk().setFocus();
      // Six Tabs from Ok; each time focus lands on a line of the page, the box must have scrolled
      // that line fully into view.
      for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        check(QStringLiteral("with the focus on ") + QApplication::focusWidget()->objectName());
        const QWidget *focus = QApplication::focusWidget();
        if (focus->parentWidget() == &page)
          QVERIFY2(shownNow.contains(focus), qPrintable(focus->objectName()));
      }
    });
  }

  // Enter and Leave are sent directly, without moving a real pointer: the finger cursor shows over
  // each link and the arrow returns when the pointer leaves it.
  void theFingerOverALinkAndTheArrowAfter() {
    Started s;
    AboutDlg &d = s.about();
    for (QLabel *link : {&d.STURL(), &d.STmailName()}) {
      QEvent enter(QEvent::Enter);
      QCoreApplication::sendEvent(link, &enter);
      QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(link, &leave);
      QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
    }
  }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
