#pragma once

#include "app/WindowSet.h"
#include "platform/NetworkAddress.h"
#include "platform/Resources.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"

#include <QRect>

// The program's windows over the recording desktop, with the live
// preferences and texts, made as the program makes them: for a test of the
// windows without the rest of the program. Closing the main window is
// allowed and counted.
struct WindowParts {
  explicit WindowParts(const QRect &screenArea = PresetScreen{}.area,
                       const QString &resourcesFolder = testResourcesFolder())
      : resources(resourcesFolder, fake.msgBox) {
    fake.screen.area = screenArea;
  }

  FakeDesktop fake;
  LiveTexts live;
  Resources resources;
  int closeRequests = 0;
  NetworkAddress network{fake.network};
  WindowSet windows{fake.desktop,
                    resources,
                    live.preferences,
                    live.texts,
                    network,
                    QStringLiteral("1.0.0 (Build 1)"),
                    {.close =
                         [this] {
                           ++closeRequests;
                           return true;
                         },
                     .openAddress = [](const QUrl &) {}}};
};
