#include "app/App.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {
const QString Relative = QStringLiteral("relcfg");

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
public:
  ScopedVariable(const char *name, const std::optional<QString> &value)
      : name_(name),
        before_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                : std::nullopt) {
    if (value)
      qputenv(name, QFile::encodeName(*value));
    else
      qunsetenv(name);
  }
  ~ScopedVariable() {
    if (before_)
      qputenv(name_, *before_);
    else
      qunsetenv(name_);
  }
  ScopedVariable(const ScopedVariable &) = delete;
  ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
  const char *name_;
  std::optional<QByteArray> before_;
};

// Runs in a working folder of its own, whatever becomes of the test.
class InFolder {
public:
  explicit InFolder(const QString &folder) : before_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  ~InFolder() { QDir::setCurrent(before_); }
  InFolder(const InFolder &) = delete;
  InFolder &operator=(const InFolder &) = delete;

private:
  QString before_;
};

// The toolkit's test mode puts every folder in one place of its own: here the
// rules themselves are under test.
class WithoutTestMode {
public:
  WithoutTestMode() { QStandardPaths::setTestModeEnabled(false); }
  ~WithoutTestMode() { QStandardPaths::setTestModeEnabled(true); }
  WithoutTestMode(const WithoutTestMode &) = delete;
  WithoutTestMode &operator=(const WithoutTestMode &) = delete;
};
} // namespace

// Where the preferences file goes, whatever the environment says: the XDG
// base-directory rules, and a clear word instead of a file in the root
// folder when there is no home.
class TestPrefsLocation : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  // The fonts and the rest of the toolkit settle once with a home folder, so
  // that nothing of theirs goes elsewhere below.
  void initTestCase() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    app.Event_Open();
  }

  void theFileGoesWhereTheRulesSay_data() {
    QTest::addColumn<QString>("configHome"); // "-": unset; "~": absolute, in the run's folder
    QTest::addColumn<QString>("home");       // "-": unset; "~": the run's home folder
    QTest::addColumn<QString>("folder");     // under the run's folder; empty: none
    QTest::newRow("an absolute XDG_CONFIG_HOME") << "~"
                                                 << "~"
                                                 << "cfg";
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored") << Relative << "~"
                                                           << "home/.config";
    QTest::newRow("no XDG_CONFIG_HOME") << "-"
                                        << "~"
                                        << "home/.config";
    QTest::newRow("an empty XDG_CONFIG_HOME") << ""
                                              << "~"
                                              << "home/.config";
    QTest::newRow("no HOME, an absolute XDG_CONFIG_HOME") << "~"
                                                          << "-"
                                                          << "cfg";
    QTest::newRow("no HOME, a relative XDG_CONFIG_HOME") << Relative << "-"
                                                         << "";
    QTest::newRow("no HOME, no XDG_CONFIG_HOME") << "-"
                                                 << "-"
                                                 << "";
    QTest::newRow("a relative HOME") << "-"
                                     << "home"
                                     << "";
  }
  void theFileGoesWhereTheRulesSay() {
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    QTemporaryDir run(env.configFolder() + QStringLiteral("/run-XXXXXX"));
    QVERIFY(QDir(run.path()).mkpath(QStringLiteral("work")));
    const QString work = run.path() + QStringLiteral("/work");
    const auto given = [&run](const QString &value, const QString &absolute) {
      if (value == QLatin1String("-"))
        return std::optional<QString>();
      return std::optional<QString>(value == QLatin1String("~") ? run.path() + absolute : value);
    };
    std::optional<FakeDesktop> fake(std::in_place);
    {
      InFolder inWork(work);
      QCOMPARE(QDir::currentPath(), work);
      WithoutTestMode plainRules;
      ScopedVariable xdg("XDG_CONFIG_HOME", given(configHome, QStringLiteral("/cfg")));
      ScopedVariable homeVariable("HOME", given(home, QStringLiteral("/home")));
      App app(fake->desktop, testResourcesFolder(), quietUpdater());
      app.Event_Open();

      if (folder.isEmpty()) {
        QVERIFY(!app.prefs().located());
        QCOMPARE(app.prefs().PrefFile, QString());
        QCOMPARE(fake->msgBox.shown.size(), 1);
        QVERIFY2(fake->msgBox.shown[0].text.contains(QLatin1String("HOME is not set")),
                 qPrintable(fake->msgBox.shown[0].text));
        QCOMPARE(fake->msgBox.shown[0].style, 48);
        // Later writes say nothing more, and write nothing.
        QVERIFY(!app.WritePreferences());
        QCOMPARE(fake->msgBox.shown.size(), 1);
      } else {
        const QString expected = run.path() + QLatin1Char('/') + folder +
                                 QStringLiteral("/Harrowend/MacPrefsSkirmora.txt");
        QCOMPARE(app.prefs().PrefFile, expected);
        QVERIFY(QFileInfo(expected).isFile());
        QVERIFY(fake->msgBox.shown.isEmpty());
      }
    }
    // Nothing lands beside the program's working folder.
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    if (folder.isEmpty())
      QCOMPARE(QDir(run.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
               QStringList{QStringLiteral("work")});
  }
};

QTEST_MAIN(TestPrefsLocation)
#include "tst_prefs_location.moc"
