#pragma once

#include <QWidget>

class QListWidget;

// The updater's event log: a resizable window with one list that collects a
// line per event. Nothing in the program shows it; it collects while hidden,
// as long as the updater that owns it.
class WEventLog : public QWidget {
  Q_OBJECT
public:
  explicit WEventLog(QWidget *parent = nullptr);

  QListWidget &List() const { return *List_; }

private:
  QListWidget *List_ = nullptr;
};
