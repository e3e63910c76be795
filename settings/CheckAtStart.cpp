/*
 * Reads and writes the update check's two-line entry; a missing line marks the stream as read past
 * its end, so the caller sees a damaged file.
 */
#include "settings/CheckAtStart.h"

#include <QString>
#include <QTextStream>

bool ReadCheckAtStart(QTextStream &input, bool &checkAtStart) {
  QString key;
  QString value;
  if (!input.readLineInto(&key) || !input.readLineInto(&value)) {
    input.setStatus(QTextStream::ReadPastEnd);
    return false;
  }
  checkAtStart = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  return true;
}

void WriteCheckAtStart(QTextStream &output, bool checkAtStart) {
  output << "CheckAtStart\n" << (checkAtStart ? "true" : "false") << '\n';
}
