#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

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

// The file's text from its bytes. Returns nothing when the bytes are not
// UTF-8: such a file was not written by this program and counts as damaged.
std::optional<QString> decode(const QByteArray &bytes);

// The same text with every line break (LF, CR or CR LF) turned into LF, so
// that files from other systems read line by line.
QString withLineFeeds(QStringView text);

} // namespace PrefsFormat
