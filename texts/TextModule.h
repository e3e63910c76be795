#pragma once

#include "app/settings/Settings.h"

#include <QString>

#include <array>

// The interface texts. Each entry holds the text for the language in force;
// all are empty until the first language pass.
enum class Txt {
  Cancel,
  Ok,
  Warning,
  Welcome,
  ClickToStart,
  FatalError,
  ReadError,
  FileNotFound,
  DestNotExist,
  AccessDenied,
  OutOfMemory,
  FileInUse,
  InvalidName,
  IOErrorFile,
  UnknownIOError,
  Automatic,
  English,
  French,
  German,
  About,
  Version,
  LocalIP,
  VisitSite,
  Preferences,
  LangageChoice,
  // Composed entries.
  ProgName,
  Infos,
  UrlProducts,
  MailLink,
  Credit,
  // The recent-files entries, assigned by the recent files' own text pass.
  OpenRecent,
  RecentsList,
  EraseRecents,
  Open,
  RemoveFromList,
  ConfirmErase,
  Count
};

namespace Language {
constexpr int English = 0;
constexpr int French = 1;
constexpr int German = 2;
} // namespace Language

class TextModule {
public:
  // The language is a preference: the texts read it in `settings`.
  explicit TextModule(const Settings &settings) : settings_(settings) {}

  const QString &operator[](Txt entry) const { return entries_[static_cast<size_t>(entry)]; }
  void set(Txt entry, const QString &text) { entries_[static_cast<size_t>(entry)] = text; }

  // The language in force: 0 English, 1 French, 2 German.
  int Langage() const { return settings_.Langage; }
  // True when the language follows the system's.
  bool AutoLangage() const { return settings_.AutoLangage; }

  int StdCtrlHeight = 20;
  int AnswerYes = 6;

private:
  const Settings &settings_;
  std::array<QString, static_cast<size_t>(Txt::Count)> entries_;
};
