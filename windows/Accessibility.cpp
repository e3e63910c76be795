#include "windows/Accessibility.h"

#include "windows/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QScrollArea>
#include <QWidget>

namespace {

// A container that only holds other controls in place and says nothing of
// its own: a scroll area, its viewport and a plain page without a name. A
// screen reader would read each as one more unnamed level before the
// controls; their controls are told as the children of the level above.
bool holdsOnly(const QWidget &w) {
  // A viewport is a plain widget too.
  return w.accessibleName().isEmpty() && (w.metaObject() == &QScrollArea::staticMetaObject ||
                                          w.metaObject() == &QWidget::staticMetaObject);
}

// The children a screen reader should know: those shown (or shown with the
// window once it is), not windows of their own nor menus; those of a
// container that holds only, in its place.
void addShownChildren(const QWidget &parent, QList<QWidget *> &out) {
  for (QObject *o : parent.children()) {
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || w->isWindow() || w->isHidden() || qobject_cast<QMenu *>(w))
      continue;
    if (holdsOnly(*w))
      addShownChildren(*w, out);
    else
      out << w;
  }
}

QList<QWidget *> shownChildren(const QWidget &parent) {
  QList<QWidget *> out;
  addShownChildren(parent, out);
  return out;
}

// A plain container or a dialog, with its hidden children left out.
class ShownChildren : public QAccessibleWidget {
public:
  ShownChildren(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

  int childCount() const override { return int(shownChildren(*widget()).size()); }
  QAccessibleInterface *child(int index) const override {
    const QList<QWidget *> shown = shownChildren(*widget());
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                              : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    if (!child || !child->object() || !child->object()->isWidgetType())
      return -1;
    return int(shownChildren(*widget()).indexOf(static_cast<QWidget *>(child->object())));
  }
};

class LinkAccessible : public QAccessibleWidget {
public:
  explicit LinkAccessible(LinkLabel *link) : QAccessibleWidget(link, QAccessible::Link) {
    addControllingSignal(QStringLiteral("activated()"));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const LinkLabel *>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    s.linked = true;
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
  }
  void doAction(const QString &name) override {
    if (name == pressAction() && widget()->isEnabled())
      static_cast<LinkLabel *>(widget())->activate();
    else
      QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface *factory(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  auto *w = static_cast<QWidget *>(object);
  if (className == QLatin1String("LinkLabel"))
    return new LinkAccessible(static_cast<LinkLabel *>(w));
  // Reached after the toolkit's own interface for any Qt subclass was
  // looked for: only plain containers and dialogs without one of their own.
  if (className == QLatin1String("QDialog"))
    return new ShownChildren(w, QAccessible::Dialog);
  if (className == QLatin1String("QWidget"))
    return new ShownChildren(w, w->isWindow() ? QAccessible::Window : QAccessible::Client);
  return nullptr;
}

} // namespace

namespace Accessibility {
void install() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  Q_UNUSED(installed);
}
} // namespace Accessibility
