#include "app/GuardedApplication.h"

#include <exception>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception &e) {
    if (handler_)
      handler_(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    if (handler_)
      handler_(QString());
  }
  return false;
}
