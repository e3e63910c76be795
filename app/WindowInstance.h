#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// The one instance of a window class. The first reference creates it: the
// constructor builds its controls, then its open handler runs, then its owner
// places it (`opened`), then it shows when its layout says visible: a window
// mapped where it belongs is drawn there first. It counts as existing from
// the moment its open handler starts, so a reference made from inside that
// handler reaches the same window. A closed (destroyed) window is made anew by
// the next reference.
template <class W> class WindowInstance {
public:
  using Factory = std::function<W *()>;
  using Opened = std::function<void(W &)>;

  explicit WindowInstance(Factory make, Opened opened = {})
      : make_(std::move(make)), opened_(std::move(opened)) {}

  W &operator()() {
    if (!window_) {
      W *w = make_();
      window_ = w;
      w->Event_Open();
      if (opened_ && window_)
        opened_(*w);
      if (W::VisibleAtCreation && window_)
        w->show();
    }
    return *static_cast<W *>(window_.data());
  }

  W *existing() const { return static_cast<W *>(window_.data()); }

private:
  Factory make_;
  Opened opened_;
  QPointer<QObject> window_;
};
