/*
 * Converts between the preferences file's text and values. Lengths are written with five decimals
 * and the locale's separator, and read back with either the locale's separator or a point. Leading
 * integers are clamped to the int range, bytes that are not valid UTF-8 are refused, and line
 * breaks become LF.
 */
#include "app/PrefsFormat.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PrefsFormat {

QString formatLength(double value, const QLocale &locale) {
  if (!std::isfinite(value))
    value = 0.0;
  // Only the magnitude is formatted, so the sign can depend on the rounded digits: -0.000001 gives
  // "0.00000", then ".00000", which has no nonzero digit and so gets no minus.
  QString digits = QString::number(std::fabs(value), 'f', 5);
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
  // The locale's own parse is tried first; the manual scan below runs only when it fails, such as
  // on trailing text or "1.5" under a comma locale.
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
  if (trimmed.sliced(i).startsWith(separator)) {
    i += separator.size();
    plain += QLatin1Char('.');
  } else if (i < trimmed.size() && trimmed[i] == QLatin1Char('.')) {
    ++i;
    plain += QLatin1Char('.');
  }
  while (i < trimmed.size() && isAsciiDigit(trimmed[i]))
    plain += trimmed[i++];
  // The rebuilt number always uses a point, so the C locale reads it; a lone sign or empty text
  // fails and gives 0.
  value = QLocale::c().toDouble(plain, &ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

int leadingInt(QStringView text) {
  qsizetype i = skipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
    negative = text[i++] == QLatin1Char('-');
  // The cap is one above INT_MAX, so "-2147483648" keeps its full magnitude while the min stops
  // qint64 overflow; the clamp then turns +2147483648 into INT_MAX.
  constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
  qint64 magnitude = 0;
  for (; i < text.size() && isAsciiDigit(text[i]); ++i)
    magnitude = std::min(limit, magnitude * 10 + (text[i].unicode() - '0'));
  const qint64 value = negative ? -magnitude : magnitude;
  return int(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<QString> decode(const QByteArray &bytes) {
  // Stateless: a sequence cut short at the end is an error too.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError())
    return std::nullopt;
  return text;
}

QString withLineFeeds(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A CR followed by LF yields a single LF.
    if (c == QLatin1Char('\r')) {
      out += QLatin1Char('\n');
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        ++i;
    } else {
      out += c;
    }
  }
  return out;
}

} // namespace PrefsFormat
