#pragma once

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

// Keeps a test away from the real user's settings: the configuration folder
// points into a fresh temporary folder for the whole test run.
class TestEnvironment {
public:
  TestEnvironment() {
    qputenv("HOME", config_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
  }
  QString configFolder() const { return config_.path(); }

private:
  QTemporaryDir config_;
};
