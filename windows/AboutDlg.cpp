#include "windows/AboutDlg.h"
#include "windows/Accessibility.h"

#include "platform/NetworkAddress.h"
#include "platform/ScreenInfo.h"
#include "platform/SystemInfo.h"
#include "texts/SiteConfig.h"
#include "texts/TextModule.h"
#include "texts/TextTable.h"
#include "windows/DialogFlags.h"
#include "windows/FocusRingButton.h"
#include "windows/LinkLabel.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace {
// The layout counts a point as a pixel.
QFont systemFont(int pixelSize) {
  QFont f;
  f.setPixelSize(pixelSize);
  return f;
}

void colour(QWidget &w, QPalette::ColorRole role, const QColor &c) {
  QPalette pal = w.palette();
  pal.setColor(role, c);
  w.setPalette(pal);
}

template <class L = QLabel>
L *label(QWidget *parent, const char *name, const QRect &bounds,
         int pixelSize = AboutLayout::TextPixelSize) {
  auto *l = new L(parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(bounds);
  // Addresses and system names come from outside: never read as markup.
  l->setTextFormat(Qt::PlainText);
  l->setFont(systemFont(pixelSize));
  colour(*l, QPalette::WindowText, Qt::black);
  return l;
}

LinkLabel *link(QWidget *parent, const char *name, const QRect &bounds) {
  auto *l = label<LinkLabel>(parent, name, bounds);
  QFont f = l->font();
  f.setUnderline(true);
  l->setFont(f);
  colour(*l, QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
  return l;
}

constexpr QColor DescriptionBackground{0xCB, 0xFC, 0xEA};
// The web link shows the maker's name, whatever the language.
constexpr char16_t MakerName[] = u"Harrowend";
} // namespace

AboutDlg::AboutDlg(const TextModule &texts, const SystemInfo &system, const NetworkAddress &network,
                   const ScreenInfo &screen, const QPixmap &icon, QString longVersion, Hooks hooks,
                   QWidget *parent)
    : QDialog(parent), texts_(texts), system_(system), screen_(screen), network_(network),
      longVersion_(std::move(longVersion)), hooks_(std::move(hooks)) {
  Accessibility::install();
  setObjectName(QStringLiteral("AboutDlg"));
  setWindowFlags(DialogFlags::Fixed);
  setFixedSize(AboutLayout::Width, AboutLayout::DesignHeight);

  // The page holds every control but Ok at the positions of the layout; the
  // area over it is the whole box above Ok, unless the screen is too short.
  body_ = new QScrollArea(this);
  body_->setObjectName(QStringLiteral("Body"));
  body_->setFrameShape(QFrame::NoFrame);
  body_->setFocusPolicy(Qt::NoFocus);
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_->setGeometry(0, 0, AboutLayout::Width, AboutLayout::DesignHeight);
  page_ = new QWidget;
  page_->setObjectName(QStringLiteral("Page"));
  page_->resize(AboutLayout::Width, AboutLayout::DesignHeight);
  body_->setWidget(page_);
  body_->viewport()->setAutoFillBackground(false);
  page_->setAutoFillBackground(false);
  connect(body_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { showWholeLines(); });
  // Whatever brings the focus to a line (Tab from Ok, a click, a screen
  // reader), the page scrolls to show it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    if (now && page_->isAncestorOf(now))
      body_->ensureWidgetVisible(now);
  });

  // Made in their tab order.
  PBOk_ = new FocusRingButton(QStringLiteral("Ok"), this);
  PBOk_->setObjectName(QStringLiteral("PBOk"));
  PBOk_->setGeometry(131, 487, 80, 20);
  PBOk_->setFont(systemFont(AboutLayout::TextPixelSize));
  PBOk_->setDefault(true);
  PBOk_->setAutoDefault(true);

  STCopyright_ = label(page_, "STCopyright", {20, 200, 302, 20});
  STVersion_ = label(page_, "STVersion", {20, 178, 302, 20});
  STLocalIP_ = label(page_, "STLocalIP", {20, 155, 302, 20});

  ImageWell1_ = label(page_, "ImageWell1", {107, 15, 128, 128});
  ImageWell1_->setPixmap(icon);
  ImageWell1_->setScaledContents(true);

  STUpdate_ = label(page_, "STUpdate", {41, 335, 260, 20});
  STURL_ = link(page_, "STURL", {41, 357, 260, 20});
  STURL_->setText(QString::fromUtf16(MakerName));

  EFAbout_ = new QTextEdit(page_);
  EFAbout_->setObjectName(QStringLiteral("EFAbout"));
  EFAbout_->setGeometry(20, 234, 302, 89);
  EFAbout_->setFont(systemFont(AboutLayout::TextPixelSize));
  EFAbout_->setReadOnly(true);
  EFAbout_->setAcceptRichText(false);
  EFAbout_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  colour(*EFAbout_, QPalette::Base, DescriptionBackground);
  colour(*EFAbout_, QPalette::Text, Qt::black);
  // Reached by Tab, the description says so with a ring as the buttons do;
  // its own frame does not change with the focus.
  EFAbout_->setStyleSheet(
      QStringLiteral("QTextEdit#EFAbout { border: 1px solid palette(mid); }"
                     "QTextEdit#EFAbout:focus { border: 2px solid palette(highlight); }"));

  STemailTo_ = label(page_, "STemailTo", {20, 376, 302, 20});
  STmailName_ = link(page_, "STmailName", {41, 395, 260, 20});
  STSystem_ = label(page_, "STSystem", {28, 419, 294, 20}, AboutLayout::SystemPixelSize);
  STSystemName_ = label(page_, "STSystemName", {20, 440, 302, 20}, AboutLayout::SystemPixelSize);

  const QList<QWidget *> order{PBOk_,       STCopyright_, STVersion_, STLocalIP_,
                               ImageWell1_, STUpdate_,    STURL_,     EFAbout_,
                               STemailTo_,  STmailName_,  STSystem_,  STSystemName_};
  for (qsizetype i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);

  for (QLabel *l : {STURL_, STmailName_}) {
    l->setAttribute(Qt::WA_Hover);
    l->installEventFilter(this);
  }
  // The keyboard and screen readers open the links as a click does.
  connect(STURL_, &LinkLabel::activated, this, [this] { STURL_MouseDown(0, 0); });
  connect(STmailName_, &LinkLabel::activated, this, [this] { STmailName_MouseDown(0, 0); });
  ImageWell1_->setAccessibleName(QString::fromUtf16(TextTable::ProgramName));
  connect(PBOk_, &QPushButton::clicked, this, [this] { PBOk_Action(); });
  connect(&texts_, &TextModule::changed, this, &AboutDlg::applyTexts);
  if (texts_.passed())
    applyTexts();
  followConnection();
}

void AboutDlg::followConnection() {
  STURL_->setVisible(network_.connected());
  STUpdate_->setVisible(network_.connected());
}

bool AboutDlg::event(QEvent *e) {
  const bool handled = QDialog::event(e);
  // Shown without coming to the front (the main window shares its
  // activation with its dialogs), it still shows the texts of now.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
    Event_Activate();
  return handled;
}

bool AboutDlg::eventFilter(QObject *watched, QEvent *e) {
  const bool url = watched == STURL_;
  if (!url && watched != STmailName_)
    return QDialog::eventFilter(watched, e);
  switch (e->type()) {
  case QEvent::MouseButtonPress: {
    const auto *press = static_cast<QMouseEvent *>(e);
    if (press->button() != Qt::LeftButton)
      break;
    const QPoint at = press->position().toPoint();
    url ? STURL_MouseDown(at.x(), at.y()) : STmailName_MouseDown(at.x(), at.y());
    return true;
  }
  case QEvent::Enter:
    url ? STURL_MouseEnter() : STmailName_MouseEnter();
    break;
  case QEvent::Leave:
    url ? STURL_MouseExit() : STmailName_MouseExit();
    break;
  default:
    break;
  }
  return QDialog::eventFilter(watched, e);
}

void AboutDlg::Event_Open() {
  STSystem_Open();
  STSystemName_Open();
  Init();
}

void AboutDlg::Event_Activate() {
  Init();
}

void AboutDlg::Init() {
  STCopyright_->setText(texts_[Txt::Credit]);
  setWindowTitle(texts_[Txt::About] + texts_[Txt::ProgName] + QStringLiteral("..."));
  STVersion_->setText(texts_[Txt::Version] + longVersion_);
  STLocalIP_->setText(texts_[Txt::LocalIP] + QLatin1Char(':') + network_.IPAdress());
  STUpdate_->setText(texts_[Txt::VisitSite]);
  followConnection();
  EFAbout_->setPlainText(texts_[Txt::Infos]);
  PBOk_->resize(PBOk_->width(), TextModule::StdCtrlHeight);
  for (QLabel *l : {STemailTo_, static_cast<QLabel *>(STmailName_)}) {
    l->setVisible(true);
    l->setEnabled(true);
  }

  const auto place = [](QWidget &w, int top) { w.move(w.x(), top); };
  place(*STemailTo_, STURL_->y() + AboutLayout::EmailToBelowUrl);
  place(*STmailName_, STemailTo_->y() + AboutLayout::MailNameBelowEmailTo);
  place(*STSystem_, STmailName_->y() + STmailName_->height() + AboutLayout::SystemGap);
  place(*STSystemName_, STSystem_->y() + STSystem_->height() + AboutLayout::SystemGap);
  place(*PBOk_, STSystemName_->y() + AboutLayout::OkBelowSystemName);
  page_->resize(page_->width(), PBOk_->y());
  body_->setGeometry(0, 0, width(), PBOk_->y());
  body_->viewport()->clearMask();
  setFixedHeight(PBOk_->y() + PBOk_->height() + AboutLayout::MarginBelowOk);
  fitScreen();
}

void AboutDlg::fitScreen() {
  const QRect area = screen_.availableGeometry();
  if (area.isEmpty())
    return;
  const int frame = frameGeometry().height() > height() ? frameGeometry().height() - height()
                                                        : AboutLayout::TitleBarAllowance;
  const int limit = area.height() - frame;
  if (height() <= limit)
    return;
  // Ok keeps its distance to the lines above it and to the bottom edge; the
  // lines scroll above it, and Tab scrolls to the one it reaches.
  const int gap = PBOk_->y() - (STSystemName_->y() + STSystemName_->height());
  const int bodyHeight =
      std::max(limit - AboutLayout::MarginBelowOk - PBOk_->height() - gap, PBOk_->height());
  body_->resize(body_->width(), bodyHeight);
  PBOk_->move(PBOk_->x(), bodyHeight + gap);
  setFixedHeight(PBOk_->y() + PBOk_->height() + AboutLayout::MarginBelowOk);
  // Scrolled to its end, the page has a line at the top as at every other
  // stop: it ends one area's height below the first line that lets the
  // last one be seen whole.
  const QList<QPair<int, int>> bands = lines();
  if (!bands.isEmpty()) {
    const int end = std::max(bands.last().second, page_->height());
    int lastTop = 0;
    for (const auto &band : bands) {
      lastTop = band.first;
      if (band.first + bodyHeight >= end)
        break;
    }
    page_->resize(page_->width(), std::max(end, lastTop + bodyHeight));
  }
  showWholeLines();
  // Placed while it was taller, the box may stand above the screen's top.
  if (isVisible() && frameGeometry().top() < area.top())
    move(x(), area.top());
}

QList<QPair<int, int>> AboutDlg::lines() const {
  QList<QPair<int, int>> bands;
  for (const QWidget *w : page_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    if (w->isVisibleTo(page_))
      bands.append({w->y(), w->y() + w->height()});
  }
  std::sort(bands.begin(), bands.end());
  QList<QPair<int, int>> merged;
  for (const auto &band : bands) {
    if (!merged.isEmpty() && band.first < merged.last().second)
      merged.last().second = std::max(merged.last().second, band.second);
    else
      merged.append(band);
  }
  return merged;
}

void AboutDlg::showWholeLines() {
  if (snapping_)
    return;
  QScrollBar &bar = *body_->verticalScrollBar();
  QWidget &view = *body_->viewport();
  const QList<QPair<int, int>> bands = lines();
  if (bar.maximum() <= 0 || bands.isEmpty()) {
    view.clearMask();
    return;
  }
  // A stop between two lines' tops goes on to the lower one: a control that
  // Tab scrolled into the area stays in it.
  int top = bar.value();
  if (top > 0) {
    const auto next = std::find_if(bands.begin(), bands.end(),
                                   [top](const QPair<int, int> &b) { return b.first >= top; });
    top = next == bands.end() ? bar.maximum() : std::min(next->first, bar.maximum());
  }
  if (top != bar.value()) {
    snapping_ = true;
    bar.setValue(top);
    snapping_ = false;
  }
  // The first line the bottom edge cuts, and every line below it, is hidden.
  const int bottom = top + view.height();
  int shown = view.height();
  for (const auto &band : bands) {
    if (band.second > top && band.first >= top && band.second > bottom) {
      shown = std::max(0, band.first - top);
      break;
    }
  }
  if (shown >= view.height())
    view.clearMask();
  else
    view.setMask(QRegion(0, 0, view.width(), shown));
}

void AboutDlg::PBOk_Action() {
  hide();
}

void AboutDlg::open(const QUrl &address) {
  if (hooks_.openAddress)
    hooks_.openAddress(address);
}

bool AboutDlg::STURL_MouseDown(int, int) {
  open(QUrl(texts_[Txt::UrlProducts]));
  return false;
}

bool AboutDlg::STmailName_MouseDown(int, int) {
  open(QUrl(texts_[Txt::MailLink]));
  return false;
}

void AboutDlg::STURL_MouseEnter() {
  STURL_->setCursor(Qt::PointingHandCursor);
}

void AboutDlg::STURL_MouseExit() {
  STURL_->setCursor(Qt::ArrowCursor);
}

void AboutDlg::STmailName_MouseEnter() {
  STmailName_->setCursor(Qt::PointingHandCursor);
}

void AboutDlg::STmailName_MouseExit() {
  STmailName_->setCursor(Qt::ArrowCursor);
}

void AboutDlg::STSystem_Open() {
  STSystem_->setText(system_.osVersion());
}

void AboutDlg::STSystemName_Open() {
  STSystemName_->setText(system_.osName());
}

void AboutDlg::applyTexts() {
  STmailName_->setText(QString::fromUtf16(SiteConfig::ContactName));
  const int langage = texts_.Langage();
  if (TextTable::hasLanguagePass(langage)) {
    STemailTo_->setText(QString::fromUtf16(TextTable::emailToCaption()[langage]));
    EFAbout_->setAccessibleName(QString::fromUtf16(TextTable::descriptionName()[langage]));
  }
}
