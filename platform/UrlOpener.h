#pragma once

#include <QUrl>

// Opens a web or mailto address with the user's default handler. False when
// the desktop has no handler for it (no browser or mail program).
class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  virtual bool open(const QUrl &address) = 0;
};
