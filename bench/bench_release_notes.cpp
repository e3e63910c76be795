// The hostile release notes of a 1 MiB feed, from the feed's bytes to the
// text the update window shows: the time (median of rounds) and how much the
// process grew for it. Target: about 50 ms and a few megabytes.
#include "MedianTime.h"
#include "update/ReleaseNotes.h"
#include "update/engine/AppcastParser.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

namespace {

// The process's peak resident size so far, in kilobytes.
qint64 peakRssKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

QByteArray hostileFeed(qsizetype size) {
  const QByteArray table = "<table><tr><td colspan=100000>x</td></tr></table>";
  const QByteArray head = "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:up=\"" +
                          QByteArray(AppcastNamespace) +
                          "\"><channel><item><title>Skirmora 9</title><description><![CDATA[";
  const QByteArray tail = "]]></description><up:version>9.0.0</up:version><enclosure "
                          "url=\"https://example.org/a.tar.gz\" length=\"10\"/></item>"
                          "</channel></rss>";
  const qsizetype room = size - head.size() - tail.size();
  return head + table.repeated(room / table.size()) + tail;
}

} // namespace

int main() {
  const QByteArray feed = hostileFeed(1 << 20);
  const qint64 before = peakRssKb();
  QString notes;
  const double ms = medianMs(9, [&](int) {
    const ParsedAppcast parsed = parseAppcast(feed);
    notes = offerOf(parsed.appcast.items.value(0), QStringLiteral("1.0.0 (Build 1)")).notes;
  });
  const qint64 after = peakRssKb();
  std::printf("release notes of a %lld-byte hostile feed: %.1f ms (median of 9), "
              "peak RSS grew by %lld kB, %lld characters of text\n",
              static_cast<long long>(feed.size()), ms, static_cast<long long>(after - before),
              static_cast<long long>(notes.size()));
  return notes.isEmpty() ? 1 : 0;
}
