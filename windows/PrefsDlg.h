#pragma once

#include <QDialog>

// The preferences dialog: language, game keys, update check at start-up.
class PrefsDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr bool VisibleAtCreation = false;

  explicit PrefsDlg(QWidget *parent = nullptr);
  void Event_Open();
};
