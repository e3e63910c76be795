#pragma once

#include <QApplication>

#include <functional>

// The application whose event delivery catches any exception that an event
// handler lets escape, hands it to the program, and runs on.
class GuardedApplication : public QApplication {
public:
  using Handler = std::function<bool(const QString &what)>;

  GuardedApplication(int &argc, char **argv);

  void setUnhandledExceptionHandler(Handler handler) { handler_ = std::move(handler); }
  bool notify(QObject *receiver, QEvent *event) override;

private:
  Handler handler_;
};
