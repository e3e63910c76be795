#pragma once

#include <QWidget>

class QListWidget;

// The updater's event log: a resizable window with one list that collects a
// line per event. Nothing in the program shows it; it collects while hidden.
class WEventLog : public QWidget {
  Q_OBJECT
public:
  explicit WEventLog(QWidget *parent = nullptr);

  QListWidget &List() const { return *List_; }

private:
  QListWidget *List_ = nullptr;
};

// The single event log, made hidden by the first touch and kept until the
// application quits.
WEventLog &EventLog();
// The event log when it has been made, otherwise null.
WEventLog *ExistingEventLog();
// Destroys the event log and its lines; the next touch makes a new one.
void DiscardEventLog();
