/*
 * Converts between the preferences file's text and values: lengths written with five decimals and
 * read back leniently, leading integers clamped to int, and raw bytes split into decoded lines.
 * Each reader falls back to 0 or Latin-1 rather than failing, so a bad line costs only its own
 * value.
 */
#include "settings/PrefsFormat.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PrefsFormat {

QString formatLength(double value, const QLocale &locale) {
  if (!std::isfinite(value))
    value = 0.0;
  QString digits = QString::number(std::fabs(value), 'f', 5);
  // 0.5 prints "0.50000" and becomes ".50000": a zero integer part is dropped.
  if (digits.startsWith(QLatin1String("0.")))
    digits.remove(0, 1);
  digits.replace(QLatin1Char('.'), locale.decimalPoint());
  // A value that rounds to zero carries no sign.
  const bool negative = value < 0 && std::any_of(digits.cbegin(), digits.cend(), [](QChar c) {
                          return c >= QLatin1Char('1') && c <= QLatin1Char('9');
                        });
  return negative ? QLatin1Char('-') + digits : digits;
}

namespace {
bool isAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipBlanks(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
    ++i;
  return i;
}
} // namespace

double parseLength(QStringView text, const QLocale &locale) {
  const QStringView trimmed = text.trimmed();
  bool ok = false;
  // A text the locale reads whole returns at once; otherwise the scan below keeps only a sign,
  // digits and one separator.
  double value = locale.toDouble(trimmed, &ok);
  if (ok && std::isfinite(value))
    return value;

  // The leading number, with the locale's separator or a point.
  const QString separator = locale.decimalPoint();
  QString plain;
  qsizetype i = skipBlanks(trimmed);
  if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+')))
    plain += trimmed[i++];
  while (i < trimmed.size() && isAsciiDigit(trimmed[i]))
    plain += trimmed[i++];
  // The locale's separator is tried before a point. Under a comma locale "135.00000" still gives
  // 135.0, and "12abc" gives "12".
  if (trimmed.sliced(i).startsWith(separator)) {
    i += separator.size();
    plain += QLatin1Char('.');
  } else if (i < trimmed.size() && trimmed[i] == QLatin1Char('.')) {
    ++i;
    plain += QLatin1Char('.');
  }
  while (i < trimmed.size() && isAsciiDigit(trimmed[i]))
    plain += trimmed[i++];
  // An empty or sign-only plain text fails here and gives 0.
  value = QLocale::c().toDouble(plain, &ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

int leadingInt(QStringView text) {
  qsizetype i = skipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
    negative = text[i++] == QLatin1Char('-');
  // One past INT_MAX, so "-2147483648" reaches INT_MIN exactly, while a longer run of digits stops
  // growing instead of overflowing.
  constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
  qint64 magnitude = 0;
  for (; i < text.size() && isAsciiDigit(text[i]); ++i)
    magnitude = std::min(limit, magnitude * 10 + (text[i].unicode() - '0'));
  const qint64 value = negative ? -magnitude : magnitude;
  return int(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {
QString decodeLine(QByteArrayView line) {
  // Stateless: a sequence cut short at the end of the line is an error too.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(line);
  // One invalid sequence makes the whole line Latin-1, which maps every byte to one character.
  return utf8.hasError() ? QString::fromLatin1(line) : text;
}
} // namespace

QStringList lines(const QByteArray &bytes) {
  QByteArrayView rest(bytes);
  if (rest.startsWith("\xef\xbb\xbf"))
    rest = rest.sliced(3);
  QStringList out;
  while (!rest.isEmpty()) {
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r')
      ++end;
    out << decodeLine(rest.first(end));
    qsizetype next = end;
    if (next < rest.size())
      next += rest[next] == '\r' && next + 1 < rest.size() && rest[next + 1] == '\n' ? 2 : 1;
    rest = rest.sliced(next);
  }
  return out;
}

} // namespace PrefsFormat
