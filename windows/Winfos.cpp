#include "windows/Winfos.h"
#include "windows/Accessibility.h"

#include "windows/DialogFlags.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
// The layout counts a point as a pixel; on this desktop a point is larger,
// and the texts would no longer fit their labels.
QFont arial(int size) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(size);
  f.setBold(true);
  f.setItalic(true);
  return f;
}

QLabel *label(QWidget *parent, const QRect &bounds, const QString &text) {
  auto *l = new QLabel(parent);
  // The keys come from the settings file: markup in them is shown as typed.
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  l->setGeometry(bounds);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  return l;
}

const QString Explanation = QStringLiteral("Dans ce jeu, un avion traverse le ciel pour\n"
                                           "bombarder le paysage.\n"
                                           "Une fusée est là pour abattre l\u2019avion.\n"
                                           "Pour lancer la fusée, pressez sur la touche @\n"
                                           "Pour lancer une bombe depuis l\u2019avion, pressez "
                                           "sur la touche &");

// Both markers are found in the fixed text before either key goes in, so a
// rocket key that is itself "&" is never taken for the bomb key's marker. The
// bomb's marker comes last, so putting its key in first leaves the rocket's
// marker where it was found.
QString explanationWith(const QString &rocketKey, const QString &bombKey) {
  QString text = Explanation;
  const qsizetype rocketAt = text.indexOf(QLatin1Char('@'));
  const qsizetype bombAt = text.indexOf(QLatin1Char('&'));
  text.replace(bombAt, 1, bombKey);
  text.replace(rocketAt, 1, rocketKey);
  return text;
}
} // namespace

Winfos::Winfos(const Preferences &preferences, QWidget *parent)
    : QDialog(parent), preferences_(preferences) {
  Accessibility::install();
  setWindowTitle(QStringLiteral("Infos"));
  setWindowFlags(DialogFlags::Fixed);
  setFixedSize(548, 282);

  Label1_ = label(this, {20, 20, 508, 123},
                  explanationWith(Settings{}.RightBottomKey, Settings{}.LeftBottomKey));
  Label1_->setFont(arial(18));
  // The longest line may not fit the label's width in every font: it wraps
  // rather than being cut.
  Label1_->setWordWrap(true);

  const QString red = QStringLiteral("color: #FF0000;");
  Label2_ = label(this, {164, 148, 221, 24}, QStringLiteral("pour lancer la fusée ="));
  Label2_->setFont(arial(20));
  Label2_->setStyleSheet(red);

  PushButton1_ = new QPushButton(QStringLiteral("Fermer"), this);
  PushButton1_->setGeometry(210, 210, 120, 20);
  PushButton1_->setDefault(true);
  PushButton1_->setAutoDefault(true);
  connect(PushButton1_, &QPushButton::clicked, this, &Winfos::PushButton1_Action);

  Label3_ = label(this, {154, 174, 221, 24}, QStringLiteral("< pour lancer la bombe"));
  Label3_->setFont(arial(20));
  Label3_->setStyleSheet(red);

  Label4_ = label(this, {48, 242, 453, 20},
                  QStringLiteral("Pour modifier ces touches, utilisez les préférences."));

  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void Winfos::Event_Open() {}

void Winfos::FixeKeys() {
  Label1_->setText(explanationWith(RightBottomKey(), LeftBottomKey()));
  Label2_->setText(QStringLiteral("pour lancer la fusée ") + RightBottomKey());
  Label3_->setText(LeftBottomKey() + QStringLiteral(" pour lancer la bombe"));
  // A long key, or a wider font, widens a label instead of cutting its text.
  for (QLabel *l : {Label2_, Label3_})
    l->resize(qMax(l->width(), l->sizeHint().width()), l->height());
}

void Winfos::PushButton1_Action() {
  hide();
}

void Winfos::closeEvent(QCloseEvent *event) {
  PushButton1_Action();
  event->accept();
}
