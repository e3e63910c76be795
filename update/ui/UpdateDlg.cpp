/*
 * Builds the two update windows: an offer dialog with icon, texts, release notes and three answer
 * buttons, and a progress dialog with a bar, a size line and Cancel. Each caption goes through
 * plainLabel, and the notes are HTML-escaped, so the only markup is the optional notes link built
 * here. UpdateDlg reports its choice through answer() after the dialog ends. UpdateProgressDlg is
 * driven from outside through setTitle and setProgress, and reports Cancel only through its hook.
 */
#include "update/ui/UpdateDlg.h"

#include "texts/TextTable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Together with loadResource, nothing named in the HTML is fetched, and no clicked link is opened
// by the browser itself.
InertTextBrowser::InertTextBrowser(QWidget *parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
}

// An empty QVariant for every resource type means images or style sheets referenced in the notes
// stay unloaded.
QVariant InertTextBrowser::loadResource(int, const QUrl &) {
  return {};
}

namespace {
// Plain text makes any tags in the given string show literally; word wrap keeps long lines within
// the dialog's width.
QLabel *plainLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setText(text);
  return label;
}
} // namespace

UpdateDlg::UpdateDlg(const QPixmap &icon, const Texts &texts, const QString &notes,
                     const QUrl &notesLink, Hooks hooks, QWidget *parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("UpdateDlg"));
  setWindowTitle(texts.title);
  setModal(true);

  auto *iconLabel = new QLabel(this);
  // Scaled to the screen's device pixels, so that a scaled screen shows it
  // sharp.
  const qreal dpr = qApp->devicePixelRatio();
  // Example: with IconSize 64 and a ratio of 2, the pixmap is scaled to 128x128, and
  // setDevicePixelRatio makes it lay out as 64x64.
  QPixmap shown = icon.scaled(QSize(UpdateDlgLayout::IconSize, UpdateDlgLayout::IconSize) * dpr,
                              Qt::KeepAspectRatio, Qt::SmoothTransformation);
  shown.setDevicePixelRatio(dpr);
  iconLabel->setPixmap(shown);
  iconLabel->setAccessibleName(QString::fromUtf16(TextTable::ProgramName));
  iconLabel->setAlignment(Qt::AlignTop);

  headline_ = plainLabel(texts.headline, this);
  QFont bold = headline_->font();
  bold.setBold(true);
  headline_->setFont(bold);
  versions_ = plainLabel(texts.versions, this);
  auto *caption = plainLabel(texts.notesCaption, this);

  notes_ = new InertTextBrowser(this);
  notes_->setMinimumHeight(UpdateDlgLayout::NotesHeight);
  // The caption names the notes for screen readers.
  caption->setBuddy(notes_);
  // The only markup is the dialog's own: the notes are escaped text.
  QString html = QStringLiteral("<div style=\"white-space: pre-wrap;\">%1</div>")
                     .arg((notes.isEmpty() ? texts.noNotes : notes).toHtmlEscaped());
  // An invalid link adds no paragraph. Otherwise its encoded form is escaped too, so an & in the
  // query becomes &amp; inside the attribute.
  if (notesLink.isValid())
    html += QStringLiteral("<p><a href=\"%1\">%2</a></p>")
                .arg(QString::fromUtf8(notesLink.toEncoded()).toHtmlEscaped(),
                     texts.notesLink.toHtmlEscaped());
  notes_->setHtml(html);
  // Only the link the dialog made itself goes out: text in the notes cannot
  // add one, and a click elsewhere opens nothing.
  connect(notes_, &QTextBrowser::anchorClicked, this, [this, notesLink](const QUrl &url) {
    // With no openLink hook set, a click does nothing at all.
    if (hooks_.openLink && url == notesLink)
      hooks_.openLink(url);
  });

  skip_ = new QPushButton(texts.skipVersion, this);
  later_ = new QPushButton(texts.remindLater, this);
  install_ = new QPushButton(texts.installNow, this);
  // Enter in the dialog picks Install now.
  install_->setDefault(true);
  connect(skip_, &QPushButton::clicked, this, [this] { choose(SkipVersion); });
  connect(later_, &QPushButton::clicked, this, [this] { choose(RemindLater); });
  connect(install_, &QPushButton::clicked, this, [this] { choose(InstallNow); });

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(skip_);
  buttons->addStretch();
  buttons->addWidget(later_);
  buttons->addWidget(install_);

  auto *text = new QVBoxLayout;
  text->addWidget(headline_);
  text->addWidget(versions_);
  text->addSpacing(8);
  text->addWidget(caption);
  text->addWidget(notes_, 1);
  text->addLayout(buttons);

  auto *top = new QHBoxLayout(this);
  top->addWidget(iconLabel, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  // The width is fixed by the layout constant, and the height is whatever the laid-out contents
  // ask for.
  resize(UpdateDlgLayout::Width, sizeHint().height());
}

// Answers start at 100, so they differ from QDialog's Rejected (0) and Accepted (1). Escape or the
// close box reject without passing here, which leaves answer_ at its RemindLater default.
void UpdateDlg::choose(Answer answer) {
  answer_ = answer;
  done(answer);
}

UpdateProgressDlg::UpdateProgressDlg(const QString &title, const QString &cancelText, Hooks hooks,
                                     QWidget *parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("UpdateProgressDlg"));
  heading_ = plainLabel(QString(), this);
  setTitle(title);
  bar_ = new QProgressBar(this);
  // An equal minimum and maximum shows a busy bar until a total is known.
  bar_->setRange(0, 0);
  // 560/2 + 560/4 = 420 pixels.
  bar_->setMinimumWidth(UpdateDlgLayout::Width / 2 + UpdateDlgLayout::Width / 4);
  size_ = plainLabel(QString(), this);
  cancel_ = new QPushButton(cancelText, this);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (hooks_.cancel)
      hooks_.cancel();
  });
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(bar_);
  layout->addWidget(size_);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
}

void UpdateProgressDlg::setTitle(const QString &title) {
  setWindowTitle(title);
  heading_->setText(title);
}

void UpdateProgressDlg::setProgress(qint64 received, qint64 total, const QString &sizeText) {
  // The bar counts kibibytes: an archive's bytes do not fit its int.
  if (total > 0) {
    // Example: total 2500 bytes gives a range of 0..3 (2500/1024 = 2, plus 1). 1500 bytes received
    // gives 1, 2048 gives 2, and only received >= total adds the last step to reach 3. So the bar
    // is full only once every byte has arrived.
    bar_->setRange(0, int(total / 1024) + 1);
    bar_->setValue(int(std::min(received, total) / 1024) + (received >= total ? 1 : 0));
  } else {
    // A total of zero or -1 (not known) goes back to the busy bar.
    bar_->setRange(0, 0);
  }
  size_->setText(sizeText);
}
