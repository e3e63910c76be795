/*
 * Reads and writes the positional preferences file, each value on the line after its key line, in
 * one fixed order for both. read normalises line breaks, then pulls lines through helpers that
 * mark the stream past its end on any missing line, so a truncated file fails. Fields are read
 * only when the file's version has them. write passes the value through storable first, so each
 * file written is one read accepts.
 */
#include "settings/SettingsFile.h"

#include "settings/CheckAtStart.h"
#include "settings/PrefsFormat.h"

#include <QIODevice>
#include <QTextStream>

namespace SettingsFile {

namespace {

// The next line of the file; false past its end, which makes the file
// damaged (a truncated file must not quietly read as empty values).
bool nextLine(QTextStream &in, QString &line) {
  if (in.readLineInto(&line))
    return true;
  in.setStatus(QTextStream::ReadPastEnd);
  return false;
}

bool nextInt(QTextStream &in, int &value) {
  QString line;
  if (!nextLine(in, line))
    return false;
  value = PrefsFormat::leadingInt(line);
  return true;
}

bool skipLine(QTextStream &in) {
  QString line;
  return nextLine(in, line);
}

bool hasLineBreak(const QString &text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool isStorablePath(const QString &path) {
  return !hasLineBreak(path) && path.toUtf8().size() <= MaxPathBytes;
}

bool isKey(const QString &text) {
  return !text.isEmpty() && text.size() <= MaxKeyLength;
}

} // namespace

bool read(const QByteArray &bytes, Settings &value, int autoLangage) {
  if (bytes.size() > MaxBytes)
    return false;
  const QStringList lines = PrefsFormat::lines(bytes);
  // Rejoined with LF only, whatever breaks the file used; the final LF lets the last line read as
  // a whole line.
  QString text = lines.join(QLatin1Char('\n'));
  if (!lines.isEmpty())
    text += QLatin1Char('\n');
  QTextStream in(&text, QIODevice::ReadOnly);

  QString line;
  int version = 0;
  // Key lines are skipped unread: only their position counts.
  if (!skipLine(in) || !nextInt(in, version))
    return false;
  if (!skipLine(in) || !nextLine(in, line))
    return false;
  value.Longueur = PrefsFormat::parseLength(line);
  if (!skipLine(in) || !nextInt(in, value.Unit))
    return false;
  if (!skipLine(in) || !nextInt(in, value.Langage))
    return false;
  if (!skipLine(in) || !nextInt(in, value.Orientation))
    return false;
  // The old window position is kept in the file only.
  if (!skipLine(in) || !skipLine(in) || !skipLine(in))
    return false;

  int count = 0;
  // A negative count is damage, not an empty list.
  if (!skipLine(in) || !nextInt(in, count) || count < 0)
    return false;
  // The paths count only once all of them are there: a count beyond the
  // lines present is a damaged file, never a list of whatever lines follow.
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    if (!nextLine(in, line))
      return false;
    paths << line;
  }
  // Appended to any paths value already held: one path held and two in the file leave three.
  value.RecentPaths << paths;

  // Only version 4 or later holds the index line; otherwise the index keeps its prior value. With
  // no paths it reads -1.
  if (version >= 4) {
    if (!nextInt(in, value.RecentIndex))
      return false;
    if (count == 0)
      value.RecentIndex = -1;
  }

  // Reads its own key and value lines, setting ReadPastEnd itself when either is missing.
  if (!ReadCheckAtStart(in, value.CheckAtStart))
    return false;

  if (version >= 3) {
    int automatic = 0;
    if (!nextInt(in, automatic))
      return false;
    // Only exactly 1 means automatic; the stored language then gives way to the system's.
    value.AutoLangage = automatic == 1;
    if (value.AutoLangage)
      value.Langage = autoLangage;
  }

  if (version >= 5) {
    QString bombKey;
    QString rocketKey;
    // Bomb key then rocket key, the order write uses.
    if (!nextLine(in, bombKey) || !nextLine(in, rocketKey))
      return false;
    // An empty or overlong line would leave a key that no key press can
    // match.
    if (isKey(bombKey))
      value.LeftBottomKey = bombKey;
    if (isKey(rocketKey))
      value.RightBottomKey = rocketKey;
  }
  return true;
}

Settings storable(const Settings &value) {
  Settings kept = value;
  kept.RecentPaths.clear();
  for (const QString &path : value.RecentPaths)
    if (isStorablePath(path) && kept.RecentPaths.size() < MaxRecents)
      kept.RecentPaths << path;
  // A dropped path can shift the list, so the index is cleared: three paths with the second too
  // long keep two and index -1.
  if (kept.RecentPaths.size() != value.RecentPaths.size())
    kept.RecentIndex = -1;
  // A default Settings supplies the DefaultKeys values for keys that cannot be stored.
  const Settings defaults;
  if (!isKey(kept.LeftBottomKey))
    kept.LeftBottomKey = defaults.LeftBottomKey;
  if (!isKey(kept.RightBottomKey))
    kept.RightBottomKey = defaults.RightBottomKey;
  return kept;
}

QByteArray write(const Settings &whole, int version) {
  // Written from storable's copy, so no path can shift the later lines.
  const Settings value = storable(whole);
  const QStringList &paths = value.RecentPaths;
  const int index = value.RecentIndex;

  QString text;
  QTextStream out(&text, QIODevice::WriteOnly);
  const auto line = [&out](const QString &v) { out << v << '\n'; };
  line(QStringLiteral("PrefsVersion"));
  line(QString::number(version));
  line(QStringLiteral("Ref Length"));
  line(PrefsFormat::formatLength(value.Longueur));
  line(QStringLiteral("Units"));
  line(QString::number(value.Unit));
  line(QStringLiteral("Langage"));
  line(QString::number(value.Langage));
  line(QStringLiteral("Orientation"));
  line(QString::number(value.Orientation));
  line(QStringLiteral("Old MW position"));
  line(QString::number(value.WindowTop));
  line(QString::number(value.WindowLeft));
  line(QStringLiteral("NbrRecents"));
  line(QString::number(paths.size()));
  for (const QString &path : std::as_const(paths))
    line(path);
  line(QString::number(index));
  WriteCheckAtStart(out, value.CheckAtStart);
  // Written as 1 or 0, matching read's test for exactly 1.
  line(value.AutoLangage ? QStringLiteral("1") : QStringLiteral("0"));
  line(value.LeftBottomKey);
  line(value.RightBottomKey);
  out.flush();
  return text.toUtf8();
}

} // namespace SettingsFile
