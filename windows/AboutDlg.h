#pragma once

#include "windows/LinkLabel.h"

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <functional>

class NetworkAddress;
class QLabel;
class ScreenInfo;
class QPushButton;
class QScrollArea;
class QTextEdit;
class SystemInfo;
class TextModule;

namespace AboutLayout {
constexpr int Width = 342;
constexpr int DesignHeight = 527;
// Below the web link, each line from the one above it.
constexpr int EmailToBelowUrl = 20;
constexpr int MailNameBelowEmailTo = 18;
constexpr int SystemGap = 5;
constexpr int OkBelowSystemName = 32;
constexpr int MarginBelowOk = 20;
constexpr int TextPixelSize = 11;
constexpr int SystemPixelSize = 12;
// Room kept for the window manager's title bar while its real height is not
// known yet (before the window was first framed).
constexpr int TitleBarAllowance = 32;
} // namespace AboutLayout

// The About box: icon, local address, version, credit line, description, a
// link to the products page, a link to write to the maker, and the system.
// Its texts are read again every time it opens or comes to the front, so it
// speaks the language in force and shows the address last found; its web
// lines are there only when that search found a connection.
class AboutDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr bool VisibleAtCreation = false;

  // What the box asks of the application when a link is followed.
  struct Hooks {
    // Opens a web or mailto address with the desktop's handler.
    std::function<void(const QUrl &)> openAddress;
  };

  // `longVersion`: "a.b.c (Build n)" of the running program; `network`: the
  // local address as last found, read each time the texts are filled;
  // `screen`: whose area without panels the box must fit in.
  AboutDlg(const TextModule &texts, const SystemInfo &system, const NetworkAddress &network,
           const ScreenInfo &screen, const QPixmap &icon, QString longVersion, Hooks hooks,
           QWidget *parent = nullptr);

  void Event_Open();
  void Event_Activate();
  // Fills the texts and lays out the lines below the web link.
  void Init();
  void PBOk_Action();
  bool STURL_MouseDown(int x, int y);
  bool STmailName_MouseDown(int x, int y);
  void STURL_MouseEnter();
  void STURL_MouseExit();
  void STmailName_MouseEnter();
  void STmailName_MouseExit();
  void STSystem_Open();
  void STSystemName_Open();

  // The captions each language pass writes: the contact line and its name.
  void applyTexts();

  QPushButton &PBOk() const { return *PBOk_; }
  QLabel &STCopyright() const { return *STCopyright_; }
  QLabel &STVersion() const { return *STVersion_; }
  QLabel &STLocalIP() const { return *STLocalIP_; }
  QLabel &ImageWell1() const { return *ImageWell1_; }
  QLabel &STUpdate() const { return *STUpdate_; }
  QLabel &STURL() const { return *STURL_; }
  QTextEdit &EFAbout() const { return *EFAbout_; }
  QLabel &STemailTo() const { return *STemailTo_; }
  QLabel &STmailName() const { return *STmailName_; }
  // Everything but the Ok button: it scrolls when the screen is too short
  // for the whole box, while Ok stays at the bottom.
  QScrollArea &Body() const { return *body_; }
  QLabel &STSystem() const { return *STSystem_; }
  QLabel &STSystemName() const { return *STSystemName_; }

protected:
  bool event(QEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void open(const QUrl &address);
  // The web lines lead nowhere without a connection.
  void followConnection();
  // Shortens the box to the screen when it is taller.
  void fitScreen();
  // The lines of the page, top and bottom, those that overlap as one,
  // from the top.
  QList<QPair<int, int>> lines() const;
  // Scrolled, the page stops with a line at the top, and a line the bottom
  // edge would cut is not shown.
  void showWholeLines();

  const TextModule &texts_;
  const SystemInfo &system_;
  const ScreenInfo &screen_;
  const NetworkAddress &network_;
  const QString longVersion_;
  Hooks hooks_;
  QScrollArea *body_ = nullptr;
  bool snapping_ = false;
  QWidget *page_ = nullptr;
  QPushButton *PBOk_ = nullptr;
  QLabel *STCopyright_ = nullptr;
  QLabel *STVersion_ = nullptr;
  QLabel *STLocalIP_ = nullptr;
  QLabel *ImageWell1_ = nullptr;
  QLabel *STUpdate_ = nullptr;
  LinkLabel *STURL_ = nullptr;
  QTextEdit *EFAbout_ = nullptr;
  QLabel *STemailTo_ = nullptr;
  LinkLabel *STmailName_ = nullptr;
  QLabel *STSystem_ = nullptr;
  QLabel *STSystemName_ = nullptr;
};
