#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace UpdateDlgLayout {
constexpr int Width = 560;
constexpr int NotesHeight = 240;
constexpr int IconSize = 64;
} // namespace UpdateDlgLayout

// Release notes: loads nothing, follows no link itself; a clicked link goes
// to whoever listens to anchorClicked.
class InertTextBrowser : public QTextBrowser {
  Q_OBJECT
public:
  explicit InertTextBrowser(QWidget *parent = nullptr);
  QVariant loadResource(int type, const QUrl &name) override;
};

// The window that offers a new version: the program's icon, the new and the
// running version, the release notes and three answers. Every text it is
// given is shown as plain text; the notes link is the only markup, and the
// dialog makes it itself.
class UpdateDlg : public QDialog {
  Q_OBJECT
public:
  struct Texts {
    QString title, headline, versions, notesCaption, notesLink, noNotes;
    QString installNow, remindLater, skipVersion;
  };
  enum Answer { InstallNow = 100, RemindLater, SkipVersion };
  // What the window tells its owner.
  struct Hooks {
    // The release-notes link was clicked: it goes to the user's browser.
    std::function<void(const QUrl &)> openLink;
  };

  UpdateDlg(const QPixmap &icon, const Texts &texts, const QString &notes, const QUrl &notesLink,
            Hooks hooks, QWidget *parent = nullptr);

  int answer() const { return answer_; }

  QLabel &Headline() const { return *headline_; }
  QLabel &Versions() const { return *versions_; }
  InertTextBrowser &Notes() const { return *notes_; }
  QPushButton &PBInstall() const { return *install_; }
  QPushButton &PBLater() const { return *later_; }
  QPushButton &PBSkip() const { return *skip_; }

private:
  void choose(Answer answer);

  Hooks hooks_;
  QLabel *headline_ = nullptr;
  QLabel *versions_ = nullptr;
  InertTextBrowser *notes_ = nullptr;
  QPushButton *install_ = nullptr;
  QPushButton *later_ = nullptr;
  QPushButton *skip_ = nullptr;
  int answer_ = RemindLater;
};

// The download's progress: a bar, the size so far and in all, and Cancel.
class UpdateProgressDlg : public QDialog {
  Q_OBJECT
public:
  // What the window tells its owner.
  struct Hooks {
    // Cancel was pressed.
    std::function<void()> cancel;
  };

  UpdateProgressDlg(const QString &title, const QString &cancelText, Hooks hooks,
                    QWidget *parent = nullptr);

  // What the window is doing, in its title and its heading.
  void setTitle(const QString &title);
  // sizeText: what the label under the bar says.
  void setProgress(qint64 received, qint64 total, const QString &sizeText);

  QPushButton &PBCancel() const { return *cancel_; }

private:
  Hooks hooks_;
  QLabel *heading_ = nullptr;
  QLabel *size_ = nullptr;
  QPushButton *cancel_ = nullptr;
  class QProgressBar *bar_ = nullptr;
};
