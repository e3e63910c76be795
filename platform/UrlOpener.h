#pragma once

#include <QUrl>

// Opens a web or mailto address with the user's default handler.
class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  virtual bool open(const QUrl &address) = 0;
};
