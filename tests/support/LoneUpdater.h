#pragma once

#include "settings/Language.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "update/Updater.h"

#include <QCoreApplication>
#include <QSignalSpy>

// The program's updater on its own, over the recording desktop, loaded with a
// feed on the loopback where nothing answers: a check from the menu ends
// with the updater's report of a failure. Nothing checks unless asked.
struct LoneUpdater {
  // The check never gets as far as an offer.
  struct NoWindows final : UpdateUi {
    OfferAnswer offer(const UpdateOffer &) override { return OfferAnswer::RemindLater; }
    void downloadStarted(std::function<void()>) override {}
    void downloadProgress(qint64, qint64) override {}
    void installStarted() override {}
    void downloadEnded() override {}
    void bringForward() override {}
  };

  static Updater::Config config() {
    EngineConfig engine;
    engine.feedUrl = QUrl(QStringLiteral("https://127.0.0.1:9/appcast.xml"));
    engine.publicKey = QString::fromLatin1(QByteArray(32, '\0').toBase64());
    engine.runningVersion = {1, 0, 0, 1};
    return {QCoreApplication::applicationFilePath(), QStringLiteral("1.0.0 (Build 1)"), engine};
  }

  LoneUpdater() { live.setLanguage(Language::English); }

  FakeDesktop fake;
  LiveTexts live;
  NoWindows windows;
  Updater updater{
      config(),
      live.texts,
      live.preferences,
      fake.msgBox,
      fake.network,
      windows,
      {.skippedVersionFile = [] { return QString(); }, .mayOffer = [] { return true; }}};

  // Checks from the menu and waits for the end: the one message shown, or a
  // note of what else happened.
  QString checkFromTheMenu() {
    fake.msgBox.shown.clear();
    QSignalSpy done(&updater, &Updater::finished);
    updater.CheckUpdateFromMenu();
    if (!done.wait(15000))
      return QStringLiteral("<the check did not end>");
    if (fake.msgBox.shown.size() != 1)
      return QStringLiteral("<%1 messages>").arg(fake.msgBox.shown.size());
    return fake.msgBox.shown.at(0).text;
  }
};
