#pragma once

#include <QApplication>

// The application whose event delivery catches any exception that an event
// handler lets escape, tells the program, and runs on.
class GuardedApplication : public QApplication {
  Q_OBJECT
public:
  GuardedApplication(int &argc, char **argv);

  bool notify(QObject *receiver, QEvent *event) override;

signals:
  // `what`: the exception's message, empty when it was no std::exception.
  void exceptionEscaped(const QString &what);
};
