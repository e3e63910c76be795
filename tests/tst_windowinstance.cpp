/*
 * Tests the WindowInstance template, which creates a window once through a factory and gives back
 * the same window on each later call. Probe counts its constructions and calls back into its own
 * instance from its open handler, which shows that a reference made during creation reaches the
 * window being built. An optional placer runs after the open handler and before the window shows.
 * A window deleted on close is created anew on the next reference. The VisibleAtCreation constant
 * decides whether the window is shown at all.
 */
#include "app/WindowInstance.h"

#include <QWidget>
#include <QtTest>

namespace {
// Counts Probe constructions; tests that read it reset it first.
int made = 0;

class Probe : public QWidget {
public:
  static constexpr bool VisibleAtCreation = true;
  static inline WindowInstance<Probe> *instance = nullptr;
  Probe *seenFromOpen = nullptr;

  Probe() { ++made; }
  // Runs while the instance is still creating the window, so it tests a re-entrant reference.
  void Event_Open() { seenFromOpen = &(*instance)(); }
};

class Hidden : public QWidget {
public:
  static constexpr bool VisibleAtCreation = false;
  void Event_Open() {}
};
} // namespace

// One instance per window class, made by the first reference.
class TestWindowInstance : public QObject {
  Q_OBJECT

private slots:
  void referenceFromTheOpenHandlerReachesTheSameWindow() {
    made = 0;
    WindowInstance<Probe> probe([] { return new Probe(); });
    Probe::instance = &probe;
    Probe &w = probe();
    QCOMPARE(made, 1);
    QCOMPARE(w.seenFromOpen, &w);
    QCOMPARE(&probe(), &w);
    QVERIFY(w.isVisible());
    // The test deletes the window itself once it is done.
    delete &w;
  }

  // The owner places the window after its open handler and before it shows.
  void theOwnerPlacesTheWindowBeforeItShows() {
    WindowInstance<Probe> probe([] { return new Probe(); },
                                [](Probe &w) {
                                  // The open handler has already run and the window is not yet
                                  // visible when the placer is called.
                                  QVERIFY(w.seenFromOpen);
                                  QVERIFY(!w.isVisible());
                                  w.setGeometry(40, 50, 300, 200);
                                });
    Probe::instance = &probe;
    Probe &w = probe();
    QVERIFY(w.isVisible());
    QCOMPARE(w.size(), QSize(300, 200));
    delete &w;
  }

  void aClosedWindowIsMadeAnew() {
    made = 0;
    WindowInstance<Probe> probe([] { return new Probe(); });
    Probe::instance = &probe;
    probe().setAttribute(Qt::WA_DeleteOnClose);
    probe().close();
    // Qt deletes a WA_DeleteOnClose window later, from the event loop, so the test polls until
    // existing() drops to null.
    QTRY_VERIFY(probe.existing() == nullptr);
    Probe &again = probe();
    QCOMPARE(made, 2);
    delete &again;
  }

  void hiddenLayoutStaysHidden() {
    WindowInstance<Hidden> hidden([] { return new Hidden(); });
    // Nothing is created before the first reference.
    QVERIFY(!hidden.existing());
    QVERIFY(!hidden().isVisible());
    delete hidden.existing();
  }
};

QTEST_MAIN(TestWindowInstance)
#include "tst_windowinstance.moc"
