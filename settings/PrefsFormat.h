#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// The text conventions of the preferences file, kept apart from the file
// itself so that other copies of the program keep reading what this one
// writes.
namespace PrefsFormat {

// The reference length with the pattern "###.00000": the integer part
// without leading zeros (nothing when it is 0), the locale's decimal
// separator, exactly five decimals. 135.0 gives "135.00000", 0.5 ".50000".
QString formatLength(double value, const QLocale &locale = QLocale());

// Reads a length written by formatLength under the same locale. A decimal
// point is also taken, so a file written under a point locale keeps its
// value under a comma locale. Whatever follows the leading number is
// ignored; no number gives 0.
double parseLength(QStringView text, const QLocale &locale = QLocale());

// The leading integer of a line: blanks, an optional sign, digits; anything
// after them is ignored, no number gives 0, and values beyond the Int32
// range stop at its ends.
int leadingInt(QStringView text);

// The file's lines from its bytes. A line ends at LF, CR or CR LF; the end of
// the file after a line break starts no line. A byte order mark at the start
// is dropped. Each line is read as UTF-8, the encoding this program writes; a
// line that is not UTF-8 (a path written by an older copy in an 8-bit
// encoding) is read as Latin-1, so it costs that line its exact spelling and
// never the rest of the file.
QStringList lines(const QByteArray &bytes);

} // namespace PrefsFormat
