#pragma once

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
