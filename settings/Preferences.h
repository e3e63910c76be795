#pragma once

#include "settings/Settings.h"

#include <QObject>

// The one live copy of what the preferences file stores: every part reads its
// setting here, and a part that changes a setting changes it here. Those who
// follow a setting follow `changed`.
class Preferences : public QObject {
  Q_OBJECT
public:
  explicit Preferences(QObject *parent = nullptr) : QObject(parent) {}

  const Settings &value() const { return value_; }
  // Replaces the value, telling everyone who follows it when it differs.
  // Nothing is written: the preferences file is the file's owner's.
  void change(const Settings &next);
  // The language in force and whether it follows the system's.
  void setLanguage(int langage, bool automatic);

signals:
  // The value differs from `before`.
  void changed(const Settings &before);

private:
  Settings value_;
};
