/*
 * Builds the preferences dialog's controls at fixed positions, wires each one to its handler, and
 * on every activation Init rearranges and refills it. Choosing a language writes the preferences
 * at once, through PPLangage_Change. The keys and the update check are held in the copy edited_:
 * edit() fills it, PBOk_Action commits the controls into it, and answer() hands it out. Captions
 * follow TextModule::changed through applyTexts. edit() should come before the dialog is
 * activated, since Init fills the key fields from edited_.
 */
#include "windows/PrefsDlg.h"
#include "windows/Accessibility.h"

#include "platform/SystemLanguage.h"
#include "settings/Preferences.h"
#include "settings/SystemLanguageMap.h"
#include "texts/TextModule.h"
#include "texts/TextTable.h"
#include "windows/DialogFlags.h"
#include "windows/FocusRingButton.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <type_traits>
#include <utility>

namespace {
// Each control is a child of `parent`, which owns it; a label shows its text as typed rather than
// as markup.
template <class W> W *control(QWidget *parent, const char *name, const QRect &bounds) {
  auto *w = new W(parent);
  w->setObjectName(QLatin1String(name));
  w->setGeometry(bounds);
  if constexpr (std::is_same_v<W, QLabel>)
    w->setTextFormat(Qt::PlainText);
  return w;
}

// Black on white whatever the palette in force, bold and centred.
QLineEdit *keyField(QWidget *parent, const char *name, const QRect &bounds, const QString &text) {
  auto *field = control<QLineEdit>(parent, name, bounds);
  field->setText(text);
  QFont bold = field->font();
  bold.setBold(true);
  field->setFont(bold);
  field->setAlignment(Qt::AlignCenter);
  QPalette pal = field->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  field->setPalette(pal);
  return field;
}

QLabel *keyLabel(QWidget *parent, const char *name, const QRect &bounds, const QString &text) {
  auto *label = control<QLabel>(parent, name, bounds);
  label->setText(text);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The first character as the user sees it: a character outside the basic
// plane is two code units and is kept whole.
QString firstCharacter(const QString &text) {
  // Empty text gives an empty key, which OK stores as it is.
  if (text.isEmpty())
    return {};
  // For "😀x" the size is 3 and the first two units are a surrogate pair, so n is 2; for "ab" n is
  // 1.
  const qsizetype n =
      text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
  return text.first(n);
}

// Positions in the group box are its own: the box moves its controls with it.
constexpr QRect GroupBounds{69, 152, 400, 85};
// Example: inGroup(96, 184, 272, 20) gives (27, 32) inside the box at (69, 152).
QRect inGroup(int left, int top, int width, int height) {
  return {left - GroupBounds.left(), top - GroupBounds.top(), width, height};
}
} // namespace

PrefsDlg::PrefsDlg(const TextModule &texts, Preferences &preferences,
                   const SystemLanguage &systemLanguage, const QPixmap &icon, QWidget *parent)
    : QDialog(parent), texts_(texts), preferences_(preferences), systemLanguage_(systemLanguage) {
  Accessibility::install();
  setObjectName(QStringLiteral("PrefsDlg"));
  setWindowFlags(DialogFlags::Fixed);
  // Only the width stays fixed; placeButtons sets the height again on each activation.
  setFixedSize(PrefsDlgLayout::Width, PrefsDlgLayout::DesignHeight);

  CBUpdAtStart_ = control<QCheckBox>(this, "CBUpdAtStart", {45, 14, 306, 20});

  ImageWell1_ = control<QLabel>(this, "ImageWell1", {376, 14, 128, 128});
  ImageWell1_->setPixmap(icon);
  ImageWell1_->setScaledContents(true);

  STLangage_ = control<QLabel>(this, "STLangage", {139, 71, 143, 20});
  STLangage_->setAlignment(Qt::AlignCenter);

  PPLangage_ = control<QComboBox>(this, "PPLangage", {120, 93, 181, 20});

  GBKeys_ = control<QGroupBox>(this, "GBKeys", GroupBounds);
  GBKeys_->setTitle(QStringLiteral("Touches actives"));
  Label1_ = keyLabel(GBKeys_, "Label1", inGroup(96, 184, 272, 20),
                     QStringLiteral("Touche clavier pour lancer la fusée"));
  // These defaults last only until Init writes edited_ into the fields.
  TFRight_ = keyField(GBKeys_, "TFRight", inGroup(376, 181, 34, 22), Settings{}.RightBottomKey);
  Label2_ = keyLabel(GBKeys_, "Label2", inGroup(96, 210, 272, 20),
                     QStringLiteral("Touche clavier pour lancer la bombe"));
  TFLeft_ = keyField(GBKeys_, "TFLeft", inGroup(378, 208, 32, 22), Settings{}.LeftBottomKey);

  PBOk_ = control<FocusRingButton>(this, "PBOk", {138, 251, 80, 20});
  PBOk_->setText(QStringLiteral("Ok"));
  PBOk_->setDefault(true);
  PBOk_->setAutoDefault(true);
  PBCancel_ = control<FocusRingButton>(this, "PBCancel", {314, 251, 80, 20});
  PBCancel_->setText(QStringLiteral("Cancel"));
  // Enter goes to OK even while Cancel has the focus.
  PBCancel_->setAutoDefault(false);

  // Each label names its control for screen readers (the key fields would
  // otherwise be known by their group's title, the popup by its value).
  STLangage_->setBuddy(PPLangage_);
  Label1_->setBuddy(TFRight_);
  Label2_->setBuddy(TFLeft_);
  ImageWell1_->setAccessibleName(QString::fromUtf16(TextTable::ProgramName));

  // Tab runs OK, Cancel, language popup, check box, rocket key, bomb key.
  setTabOrder(PBOk_, PBCancel_);
  setTabOrder(PBCancel_, PPLangage_);
  setTabOrder(PPLangage_, CBUpdAtStart_);
  setTabOrder(CBUpdAtStart_, TFRight_);
  setTabOrder(TFRight_, TFLeft_);

  // An index of -1 means nothing is selected, which is no language.
  connect(PPLangage_, &QComboBox::currentIndexChanged, this, [this](int row) {
    if (row >= 0)
      PPLangage_Change();
  });
  connect(TFLeft_, &QLineEdit::textChanged, this, [this] { TFLeft_TextChange(); });
  connect(TFRight_, &QLineEdit::textChanged, this, [this] { TFRight_TextChange(); });
  connect(PBOk_, &QPushButton::clicked, this, [this] { PBOk_Action(); });
  connect(PBCancel_, &QPushButton::clicked, this, [this] { PBCancel_Action(); });
  connect(&texts_, &TextModule::changed, this, &PrefsDlg::applyTexts);
  // If texts_.passed() already holds, the captions are set now rather than at the next change.
  if (texts_.passed())
    applyTexts();
}

bool PrefsDlg::event(QEvent *e) {
  // The base class handles the activation before Init rearranges the dialog.
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate)
    Event_Activate();
  return handled;
}

void PrefsDlg::Event_Open() {
  Init();
}

void PrefsDlg::Event_Activate() {
  Init();
}

void PrefsDlg::Init() {
  const int ctrlHeight = TextModule::StdCtrlHeight;
  // Only the heights change; the widths are kept.
  for (QWidget *w : {static_cast<QWidget *>(PPLangage_), static_cast<QWidget *>(PBOk_),
                     static_cast<QWidget *>(PBCancel_)})
    w->resize(w->width(), ctrlHeight);

  // This may switch the language, so the texts below must be read after it.
  FillPPLangage();

  // The popup's choice may have switched the language: read the texts anew.
  setWindowTitle(texts_[Txt::Preferences]);
  STLangage_->setText(texts_[Txt::LangageChoice]);
  // The popup's list is named as the popup is.
  PPLangage_->view()->setAccessibleName(texts_[Txt::LangageChoice]);

  // Centred in the band to the left of the image.
  const int band = ImageWell1_->x();
  // With the image at x 376, the 181-wide popup goes to (376 - 181) / 2 = 97.
  for (QWidget *w : {static_cast<QWidget *>(STLangage_), static_cast<QWidget *>(PPLangage_),
                     static_cast<QWidget *>(CBUpdAtStart_)})
    w->move((band - w->width()) / 2, w->y());

  CBUpdAtStart_->move(CBUpdAtStart_->x(), PrefsDlgLayout::CheckBoxTop);
  CBUpdAtStart_->setVisible(true);

  // With the image at 14 and 128 high, the group's top is 14 + 128 + 10 = 152.
  GBKeys_->move(GBKeys_->x(),
                ImageWell1_->y() + ImageWell1_->height() + PrefsDlgLayout::GapBelowImage);

  // An empty key in edited_ makes the field's handler put the default back.
  TFLeft_->setText(edited_.LeftBottomKey);
  TFRight_->setText(edited_.RightBottomKey);
  TFRight_->setFocus();

  // The buttons go to 152 + 85 + 10 = 247 and the window becomes 247 + 20 + 20 = 287 high.
  placeButtons(GBKeys_->y() + GBKeys_->height() + PrefsDlgLayout::GapBelowKeys);
}

void PrefsDlg::placeButtons(int top) {
  PBOk_->move(PBOk_->x(), top);
  PBCancel_->move(PBCancel_->x(), PBOk_->y());
  setFixedHeight(PBOk_->y() + PBOk_->height() + PrefsDlgLayout::MarginBelowButtons);
}

void PrefsDlg::FillPPLangage() {
  const QStringList rows = {texts_[Txt::Automatic], texts_[Txt::English], texts_[Txt::French],
                            texts_[Txt::German]};
  const Settings &now = preferences_.value();
  // Row r is the language r - 1. A language without a row (a hand-edited
  // file may hold any number) selects none; it is checked before the sum,
  // which would overflow at the top of the range.
  int row = -1;
  // Automatic gives row 0; language 2 gives row 3; language 3 is not below rows.size() - 1, so it
  // gives -1.
  if (now.AutoLangage)
    row = 0;
  else if (now.Langage >= 0 && now.Langage < rows.size() - 1)
    row = now.Langage + 1;
  {
    // Emptying and refilling the popup is no choice of the user's.
    const QSignalBlocker quiet(PPLangage_);
    // With row -1 the popup shows no choice and the preferences stay as they are.
    PPLangage_->clear();
    PPLangage_->addItems(rows);
    PPLangage_->setCurrentIndex(row);
  }
  // The signals were blocked, so the shown choice is applied here by hand.
  if (row >= 0)
    PPLangage_Change();
}

void PrefsDlg::PPLangage_Change() {
  // The texts, and every window with them, follow the preferences.
  const int row = PPLangage_->currentIndex();
  const int system = SystemLanguageMap::autoLangage(systemLanguage_.preferredLanguages());
  // Row 0 stores the system's preferred language with the automatic flag set; row r stores
  // language r - 1 with the flag clear.
  preferences_.setLanguage(row == 0 ? system : row - 1, row == 0);
  FixeLangage();
}

void PrefsDlg::FixeLangage() {
  setWindowTitle(texts_[Txt::Preferences]);
}

void PrefsDlg::TFLeft_TextChange() {
  // Setting the default fires textChanged again, but the text is no longer empty, so it stops
  // there.
  if (TFLeft_->text().isEmpty())
    TFLeft_->setText(Settings{}.LeftBottomKey);
}

void PrefsDlg::TFRight_TextChange() {
  if (TFRight_->text().isEmpty())
    TFRight_->setText(Settings{}.RightBottomKey);
}

void PrefsDlg::edit(const Settings &value, bool updateCheckEditable) {
  // A new edit forgets an earlier OK, so answer() gives nothing until this session is accepted.
  accepted_ = false;
  edited_ = value;
  CBUpdAtStart_->setChecked(value.CheckAtStart);
  // A greyed box keeps the value given here, and OK leaves edited_ as it was.
  CBUpdAtStart_->setEnabled(updateCheckEditable);
  updateCheckEditable_ = updateCheckEditable;
  explainUpdateCheck();
}

void PrefsDlg::explainUpdateCheck() {
  // An editable box gets an empty tooltip and description, which clears any earlier reason.
  const QString why = updateCheckEditable_ ? QString() : texts_[UpdateTxt::CBUpdAtStartLeftOut];
  CBUpdAtStart_->setToolTip(why);
  CBUpdAtStart_->setAccessibleDescription(why);
}

std::optional<Settings> PrefsDlg::answer() const {
  if (!accepted_)
    return std::nullopt;
  return edited_;
}

void PrefsDlg::PBOk_Action() {
  accepted_ = true;
  // Only the first character of each field is kept; the rest of what was typed is dropped.
  edited_.LeftBottomKey = firstCharacter(TFLeft_->text());
  edited_.RightBottomKey = firstCharacter(TFRight_->text());
  if (CBUpdAtStart_->isEnabled())
    edited_.CheckAtStart = CBUpdAtStart_->isChecked();
  // The dialog is hidden, not accepted; callers read the outcome from answer().
  hide();
}

void PrefsDlg::PBCancel_Action() {
  accepted_ = false;
  hide();
}

void PrefsDlg::applyTexts() {
  PBOk_->setText(texts_[Txt::Ok]);
  PBCancel_->setText(texts_[Txt::Cancel]);
  CBUpdAtStart_->setText(texts_[UpdateTxt::CBUpdAtStart]);
  explainUpdateCheck();
  // A hidden dialog gets its title from Init at the next activation.
  if (isVisible())
    FixeLangage();
}
