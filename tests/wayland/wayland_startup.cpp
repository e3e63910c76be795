#include "app/App.h"
#include "game/Canvas.h"
#include "game/MW.h"
#include "platform/QtDesktop.h"
#include "platform/TransientDialogs.h"
#include "support/AppProbe.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

// The whole start-up under a real Wayland compositor, where the program
// cannot place its windows: the main window fits the output, full screen
// comes and goes, and the dialogs belong to the main window.
class TestWaylandStartup : public QObject {
  Q_OBJECT
  TestEnvironment env;

  static bool fits(const QRect &frame, const QRect &output) {
    return frame.width() <= output.width() && frame.height() <= output.height();
  }

private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
  }

  void mainWindowFitsAndDialogsOpenOverIt() {
    TransientDialogs transient(qApp);
    // The screen as the program sees it for real; the rest of the desktop
    // records, so that nothing waits for a person.
    QtDesktop real;
    QVERIFY(!real.desktop().screen.placesWindows());
    FakeDesktop fake;
    fake.screen.area = real.desktop().screen.availableGeometry();
    fake.screen.placing = real.desktop().screen.placesWindows();
    App app(fake.desktop, testResourcesFolder());

    QWindow *infosParent = nullptr;
    bool infosShown = false;
    fake.modal.whileShown = [&](QDialog &window) {
      infosShown = QTest::qWaitForWindowExposed(&window);
      infosParent = window.windowHandle()->transientParent();
    };
    app.Event_Open();
    MW &w = probe(app).mw();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect output = w.screen()->geometry();
    qInfo("output %dx%d", output.width(), output.height());

    QTRY_VERIFY(w.isMaximized());
    QTRY_VERIFY2(fits(w.frameGeometry(), output), qPrintable(QStringLiteral("window %1x%2")
                                                                 .arg(w.frameGeometry().width())
                                                                 .arg(w.frameGeometry().height())));
    QTRY_COMPARE(w.Cnvs().geometry(), QRect(20, 20, w.contentWidth() - 40, w.contentHeight() - 40));
    const QSize maximised = w.frameGeometry().size();
    qInfo("maximised: window %dx%d, canvas %dx%d", maximised.width(), maximised.height(),
          w.Cnvs().width(), w.Cnvs().height());

    QVERIFY(infosShown);
    QCOMPARE(infosParent, w.windowHandle());
    PrefsDlg &prefs = probe(app).prefsDlg();
    prefs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prefs));
    QCOMPARE(prefs.windowHandle()->transientParent(), w.windowHandle());
    prefs.PBCancel().click();

    w.toggleFullScreen();
    QTRY_VERIFY(w.isFullScreen());
    QTRY_COMPARE(w.frameGeometry().size(), output.size());
    QTRY_COMPARE(w.Cnvs().width(), w.contentWidth() - 40);
    w.toggleFullScreen();
    QTRY_VERIFY(!w.isFullScreen());
    QTRY_VERIFY(w.isMaximized());
    // Back to the size the compositor gave the maximised window.
    QTRY_COMPARE(w.frameGeometry().size(), maximised);
    QTRY_COMPARE(w.Cnvs().height(), w.contentHeight() - 40);
    qInfo("after full screen: window %dx%d", w.frameGeometry().width(), w.frameGeometry().height());
  }
};

QTEST_MAIN(TestWaylandStartup)
#include "wayland_startup.moc"
