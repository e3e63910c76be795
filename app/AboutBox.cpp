/*
 * Builds the About dialog with its texts, icon, version and hooks, and opens the web or mail
 * addresses that it and the menus ask for. When the desktop cannot open an address, the address is
 * shown in a message box so the user can copy it.
 */
#include "app/App.h"

#include "game/MW.h"
#include "platform/MsgBox.h"
#include "platform/ScreenInfo.h"
#include "platform/UrlOpener.h"
#include "resources/ResourceFiles.h"
#include "texts/TextTable.h"
#include "windows/AboutDlg.h"

#include <QPointer>

AboutDlg &App::aboutDlg() {
  return aboutDlg_();
}

AboutDlg *App::makeAboutDlg() {
  // Over the main window, so that the window manager or compositor places
  // it there.
  return new AboutDlg(texts_, desktop_.system, network_, resources_.picture(ResourceFile::Icon),
                      LongVersion(),
                      {
                          .openAddress = [this](const QUrl &address) { openAddress(address); },
                          .availableArea = [this] { return desktop_.screen.availableGeometry(); },
                      },
                      existingMW());
}

void App::openAddress(const QUrl &address) {
  const QPointer<App> self(this);
  // openOrReport may report a failure later through the callback, and the QPointer keeps that late
  // report away from an App already destroyed; a false return shows the box at once.
  if (desktop_.urls.openOrReport(address, [self, address] {
        if (self)
          self->showUnopenedAddress(address);
      }))
    return;
  showUnopenedAddress(address);
}

void App::showUnopenedAddress(const QUrl &address) {
  // Before the first language pass, or in a language without one: English.
  const int langage =
      TextTable::hasLanguagePass(texts_.Langage()) ? texts_.Langage() : Language::English;
  // For a mailto address only its path is shown, which is the bare mail address without the
  // scheme.
  const bool mail = address.scheme() == QLatin1String("mailto");
  desktop_.msgBox.plain(QString::fromUtf16(TextTable::addressNotOpened()[langage]) +
                        QStringLiteral("\n\n") + (mail ? address.path() : address.toString()));
}
