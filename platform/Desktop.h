#pragma once

class MsgBox;
class ModalShow;
class FileDialog;
class UrlOpener;
class ScreenInfo;
class SystemInfo;
class NetworkInfo;
class SystemLanguage;
class PageSetup;
class Sound;
class Clock;
class WindowSight;

// Everything the program does to the desktop that a test must not wait for.
// The application gets one of these; production passes the Qt forms, tests
// pass recording forms.
struct Desktop {
  MsgBox &msgBox;
  ModalShow &modal;
  FileDialog &fileDialog;
  UrlOpener &urls;
  ScreenInfo &screen;
  SystemInfo &system;
  NetworkInfo &network;
  SystemLanguage &language;
  PageSetup &pageSetup;
  Sound &sound;
  Clock &clock;
  WindowSight &sight;
};
