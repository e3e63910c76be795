#include "windows/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QVariant>

namespace Mnemonics {
namespace {

// The caption an item had before a letter was given to it, and the caption
// with that letter: an item whose caption is still the second one is given
// its letter again, one whose caption was replaced keeps what it got.
constexpr char SourceProperty[] = "skirmoraMnemonicSource";
constexpr char GivenProperty[] = "skirmoraMnemonicGiven";
// On a menu: what its items read once their letters were given. A menu that
// opens again unchanged keeps its letters without going through them again.
constexpr char StateProperty[] = "skirmoraMnemonicState";

QChar fold(QChar c) {
  const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
  return decomposed.isEmpty() ? c.toUpper() : decomposed.front().toUpper();
}

// The caption as it was before this module touched it.
QString ownCaption(const QAction &a) {
  const QVariant given = a.property(GivenProperty);
  if (given.isValid() && given.toString() == a.text())
    return a.property(SourceProperty).toString();
  return a.text();
}

void give(QAction &a, const QString &source, const QString &marked) {
  a.setProperty(SourceProperty, source);
  a.setProperty(GivenProperty, marked);
  a.setText(marked);
}

bool counts(const QAction &a) {
  return a.isVisible() && !a.isSeparator() && !a.text().isEmpty();
}

// The captions that take part, an empty one for each item that does not.
QStringList captions(const QList<QAction *> &actions) {
  QStringList out;
  out.reserve(actions.size());
  for (const QAction *a : actions)
    out << (counts(*a) ? a->text() : QString());
  return out;
}

// `first`: only the caption's first letter will do (a menu title).
void assignAll(QObject &holder, const QList<QAction *> &actions, bool first) {
  if (const QVariant state = holder.property(StateProperty);
      state.isValid() && state.toStringList() == captions(actions))
    return;
  QSet<QChar> taken;
  for (const QAction *a : actions)
    if (counts(*a))
      if (const QChar c = marked(ownCaption(*a)); !c.isNull())
        taken.insert(c);
  for (QAction *a : actions) {
    if (!counts(*a))
      continue;
    const QString source = ownCaption(*a);
    if (!marked(source).isNull()) {
      if (source != a->text())
        a->setText(source);
      continue;
    }
    const QString shown = visibleText(source);
    for (qsizetype i = 0; i < shown.size(); ++i) {
      if (!shown[i].isLetter())
        continue;
      const QChar c = fold(shown[i]);
      if (!first && taken.contains(c))
        continue;
      taken.insert(c);
      give(*a, source, markedAt(source, i));
      break;
    }
  }
  holder.setProperty(StateProperty, captions(actions));
}

} // namespace

QString visibleText(const QString &caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
        out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  return out;
}

QChar marked(const QString &caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&'))
      continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return fold(caption[i + 1]);
  }
  return {};
}

QString markedAt(const QString &caption, qsizetype at) {
  qsizetype seen = 0;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      // A doubled marker is one "&" on screen.
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        ++i;
        ++seen;
      }
      continue;
    }
    if (seen == at) {
      QString out = caption;
      out.insert(i, QLatin1Char('&'));
      return out;
    }
    ++seen;
  }
  return caption;
}

void assign(QMenu &menu) {
  const QList<QAction *> actions = menu.actions();
  assignAll(menu, actions, false);
  for (QAction *a : actions)
    if (QMenu *sub = a->menu(); sub && a->isVisible())
      assign(*sub);
}

void assign(QMenuBar &bar) {
  const QList<QAction *> titles = bar.actions();
  assignAll(bar, titles, true);
  for (QAction *a : titles)
    if (QMenu *m = a->menu())
      assign(*m);
}

} // namespace Mnemonics
