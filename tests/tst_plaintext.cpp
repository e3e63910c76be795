#include "app/FileErrorReport.h"
#include "platform/FileRef.h"
#include "platform/MsgBox.h"
#include "platform/QtMessageBox.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"
#include "texts/TextModule.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr int PictureSide = 300;
// Markup that, rendered, opens a picture file from the current folder.
const QString Markup = QStringLiteral("<img src=\"big.png\">");

// Keys that are markup, as a hand-edited preferences file may hold them;
// the windows read them for as long as they live.
LiveTexts &markupKeys() {
  static LiveTexts live;
  live.setKeys(Markup, Markup);
  return live;
}

std::unique_ptr<QWidget> informationWindow() {
  auto w = std::make_unique<Winfos>(markupKeys().preferences);
  w->FixeKeys();
  return w;
}

std::unique_ptr<QWidget> preferencesDialog() {
  static const PresetLanguage system;
  LiveTexts &live = markupKeys();
  auto dlg = std::make_unique<PrefsDlg>(live.texts, live.preferences, system);
  dlg->edit(live.preferences.value());
  dlg->Event_Open();
  return dlg;
}

// The Qt box for what the program asked a message box to show.
std::unique_ptr<QWidget> boxFor(const RecordingMsgBox &asked) {
  const RecordingMsgBox::Shown &s = asked.shown.value(0);
  return makeMessageBox(s.text, s.style, s.title);
}

std::unique_ptr<QWidget> fileErrorBox(int code) {
  LiveTexts live;
  live.texts.SetTexts();
  const TextModule &texts = live.texts;
  RecordingMsgBox asked;
  FileErrorReport report(asked, texts);
  FileRef file(QDir::current().filePath(Markup));
  report.TrouveFileErreur(file, code);
  return boxFor(asked);
}

std::unique_ptr<QWidget> plainBox() {
  RecordingMsgBox asked;
  asked.plain(Markup);
  return boxFor(asked);
}
} // namespace

// Text from outside (a game key from the settings file, a file name) is shown
// as it is written: markup in it is never rendered, and a picture it names
// is never opened.
class TestPlainText : public QObject {
  Q_OBJECT
  TestEnvironment env;
  QTemporaryDir dir;
  QString previousFolder;

private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    QImage big(PictureSide, PictureSide, QImage::Format_RGB32);
    big.fill(Qt::red);
    QVERIFY(big.save(dir.filePath(QStringLiteral("big.png"))));
    previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
  }
  void cleanupTestCase() { QDir::setCurrent(previousFolder); }

  void everyLabelShowsOutsideTextAsWritten_data() {
    QTest::addColumn<QString>("where");
    // Whether a label of that window shows the outside text.
    QTest::addColumn<bool>("showsIt");
    QTest::newRow("information window with keys from the file") << "winfos" << true;
    QTest::newRow("preferences dialog with keys from the file") << "prefsdlg" << false;
    QTest::newRow("file-error report, named error") << "named error" << true;
    QTest::newRow("file-error report, unknown error") << "unknown error" << true;
    QTest::newRow("plain message box") << "plain" << true;
  }
  void everyLabelShowsOutsideTextAsWritten() {
    QFETCH(QString, where);
    QFETCH(bool, showsIt);
    std::unique_ptr<QWidget> w;
    if (where == QLatin1String("winfos"))
      w = informationWindow();
    else if (where == QLatin1String("prefsdlg"))
      w = preferencesDialog();
    else if (where == QLatin1String("named error"))
      w = fileErrorBox(FileError::NotFound);
    else if (where == QLatin1String("unknown error"))
      w = fileErrorBox(7);
    else
      w = plainBox();

    const QList<QLabel *> labels = w->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    int showing = 0;
    for (QLabel *label : labels) {
      // A label that shows a picture of the program's own has no text.
      if (label->text().isEmpty())
        continue;
      if (label->text().contains(Markup)) {
        ++showing;
        // Rendered, the markup would be a picture of its full size.
        QVERIFY2(label->sizeHint().height() < PictureSide / 2,
                 qPrintable(QStringLiteral("%1 pixels high: %2")
                                .arg(label->sizeHint().height())
                                .arg(label->text())));
      }
      QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
    }
    QCOMPARE(showing > 0, showsIt);
  }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
