#include "app/App.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "support/TextFiles.h"
#include "windows/PrefsDlg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>

namespace {
const QString FileName = QStringLiteral("MacPrefsSkirmora.txt");
// Room for the preferences file and not much more.
constexpr char MountOptions[] = "size=64k,mode=0700";

// A whole file of 129 bytes, as the program wrote it on an earlier run.
QByteArray validFile() {
  return "PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
         "Old MW position\n42\n0\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\nq\nw\n";
}

// A tiny filesystem of its own, unmounted again at the end. Mounting needs
// root (or the capability), which CI has.
class TinyFilesystem {
public:
  explicit TinyFilesystem(const QString &under) : dir_(under + QStringLiteral("/tiny-XXXXXX")) {
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, MountOptions) == 0)
      mounted_ = true;
    else
      why_ = QString::fromLocal8Bit(std::strerror(errno));
  }
  ~TinyFilesystem() {
    if (mounted_)
      ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  TinyFilesystem(const TinyFilesystem &) = delete;
  TinyFilesystem &operator=(const TinyFilesystem &) = delete;

  bool mounted() const { return mounted_; }
  QString whyNot() const { return why_; }
  QString path() const { return dir_.path(); }

  // Takes every free byte: blocks first, then single bytes.
  bool fill() const {
    QFile filler(dir_.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
    return filler.size() > 0;
  }

private:
  QTemporaryDir dir_;
  bool mounted_ = false;
  QString why_;
};
} // namespace

// On a filesystem with no space left, replacing the preferences file fails:
// the previous file stays whole and the failure is reported.
class TestPrefsFullDisk : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void aFailedRewriteKeepsThePreviousFileAndIsReported_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<int>("messages");
    QTest::newRow("OK in the preferences dialog") << "dialog" << validFile() << 1;
    QTest::newRow("start-up rewrite after a read error") << "start-up" << validFile().left(60) << 2;
  }
  void aFailedRewriteKeepsThePreviousFileAndIsReported() {
    QFETCH(QString, when);
    QFETCH(QByteArray, previous);
    QFETCH(int, messages);
    TinyFilesystem disk(env.configFolder());
    if (!disk.mounted())
      QSKIP(qPrintable(
          QStringLiteral("cannot mount a small tmpfs here (%1); needs root").arg(disk.whyNot())));

    const QString path = disk.path() + QLatin1Char('/') + FileName;
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QCOMPARE(f.write(previous), previous.size());
    }
    QVERIFY(disk.fill());

    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    app.prefs().PrefFile = path;
    app.SetTexts();
    if (when == QLatin1String("dialog")) {
      fake.modal.whileShown = [](QDialog &window) {
        static_cast<PrefsDlg &>(window).PBOk().click();
      };
      app.DoPrefs();
    } else {
      app.ReadPreferences();
    }

    QCOMPARE(readBytes(path), previous);
    const QList<RecordingMsgBox::Shown> &shown = fake.msgBox.shown;
    QCOMPARE(shown.size(), messages);
    // The last message is the file-error report of the failed write.
    QVERIFY2(shown.last().text.contains(FileName), qPrintable(shown.last().text));
    QCOMPARE(shown.last().title, QStringLiteral("Warning !"));
    QVERIFY(!app.WritePreferences());
    QCOMPARE(readBytes(path), previous);
    // No half-written file is left behind beside it.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(),
             QFile::exists(path + QStringLiteral(".bad")) ? 3 : 2);
  }
};

QTEST_MAIN(TestPrefsFullDisk)
#include "tst_prefs_fulldisk.moc"
