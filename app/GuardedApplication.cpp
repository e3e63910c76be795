/*
 * Wraps event delivery so that an exception escaping a handler becomes an exceptionEscaped signal,
 * and that event counts as unhandled.
 */
#include "app/GuardedApplication.h"

#include <exception>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception &e) {
    emit exceptionEscaped(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    emit exceptionEscaped(QString());
  }
  return false;
}
