#pragma once

#include "platform/SystemLanguage.h"

// The user's preferred languages from the environment, read at each call,
// in the order the C library's message catalogues use: LANGUAGE (a
// colon-separated list) first, then the first set of LC_ALL, LC_MESSAGES and
// LANG. Without any of them, Qt's system locale decides.
class QtSystemLanguage final : public SystemLanguage {
public:
  QStringList preferredLanguages() const override;
};
