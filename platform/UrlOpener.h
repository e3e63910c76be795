#pragma once

#include <QUrl>

#include <functional>

// Opens a web or mailto address with the user's default handler. False when
// the desktop has no handler for it (no browser or mail program).
class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  virtual bool open(const QUrl &address) = 0;
  // The same, for a desktop that may find out only later that no program
  // took the address (the helper that opens it gave up): then `failedLater`
  // runs, once. By default the answer of open() is all there is.
  virtual bool openOrReport(const QUrl &address, const std::function<void()> &failedLater) {
    Q_UNUSED(failedLater);
    return open(address);
  }
};
