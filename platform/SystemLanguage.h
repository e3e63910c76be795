#pragma once

#include <QStringList>

// The user's preferred interface languages, most preferred first, as locale
// names ("de_AT", "fr-CA", "en", "C").
class SystemLanguage {
public:
  virtual ~SystemLanguage() = default;
  virtual QStringList preferredLanguages() const = 0;
};
