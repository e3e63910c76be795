// skirmora-feed: adds a signed release archive to the update feed.
#include "release/FeedWriter.h"

#include "update/engine/EngineConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString &why) {
  std::fprintf(stderr, "skirmora-feed: %s\n", qUtf8Printable(why));
  return 1;
}

// The published feed, or nothing for a first release. Only a regular file
// of a feed's size is read.
bool readFeed(const QString &path, QByteArray &bytes, QString &error) {
  const QFileInfo info(path);
  if (!info.exists())
    return true;
  if (!info.isFile()) {
    error = QStringLiteral("%1 is not a regular file").arg(path);
    return false;
  }
  if (info.size() > UpdateLimits::FeedCap) {
    error = QStringLiteral("%1 is larger than a feed can be").arg(path);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
  }
  bytes = file.read(UpdateLimits::FeedCap + 1);
  return true;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("skirmora-feed"));
  QCommandLineParser cli;
  cli.setApplicationDescription(
      QStringLiteral("Adds a release to the update feed FEED (made when missing); the feed is "
                     "rewritten only when the program reads it back as written."));
  cli.addHelpOption();
  cli.addPositionalArgument(QStringLiteral("FEED"), QStringLiteral("the feed file to update"));
  const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("the item's title"),
                                 QStringLiteral("text"));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("major.minor.patch.build"),
                                   QStringLiteral("version"));
  const QCommandLineOption display(QStringLiteral("display-version"),
                                   QStringLiteral("the version shown to people"),
                                   QStringLiteral("text"));
  const QCommandLineOption url(QStringLiteral("url"), QStringLiteral("the archive's https address"),
                               QStringLiteral("address"));
  const QCommandLineOption length(QStringLiteral("length"),
                                  QStringLiteral("the archive's size in bytes"),
                                  QStringLiteral("bytes"));
  const QCommandLineOption signature(QStringLiteral("signature"),
                                     QStringLiteral("the archive's Ed25519 signature (base64)"),
                                     QStringLiteral("base64"));
  const QCommandLineOption notes(QStringLiteral("notes-link"),
                                 QStringLiteral("the release notes page (https)"),
                                 QStringLiteral("address"));
  const QCommandLineOption description(QStringLiteral("description"),
                                       QStringLiteral("release notes shown in the update window"),
                                       QStringLiteral("text"));
  const QCommandLineOption date(QStringLiteral("date"),
                                QStringLiteral("publication date (RFC 2822; now by default)"),
                                QStringLiteral("date"));
  const QCommandLineOption os(QStringLiteral("os"), QStringLiteral("the system (linux by default)"),
                              QStringLiteral("name"), QStringLiteral("linux"));
  cli.addOptions({title, version, display, url, length, signature, notes, description, date, os});
  cli.process(app);

  const QStringList positional = cli.positionalArguments();
  if (positional.size() != 1)
    return fail(QStringLiteral("give one feed file"));
  for (const QCommandLineOption *required : {&title, &version, &url, &length, &signature})
    if (!cli.isSet(*required))
      return fail(QStringLiteral("--%1 is required").arg(required->names().constFirst()));

  AppcastItem item;
  item.title = cli.value(title).trimmed();
  item.version = cli.value(version).trimmed();
  item.displayVersion = cli.value(display).trimmed();
  item.enclosureUrl = cli.value(url).trimmed();
  bool numeric = false;
  item.length = cli.value(length).toLongLong(&numeric);
  if (!numeric)
    item.length = -1;
  item.edSignature = cli.value(signature).trimmed();
  item.releaseNotesLink = cli.value(notes).trimmed();
  item.description = cli.value(description).trimmed();
  item.pubDate = cli.isSet(date) ? cli.value(date).trimmed()
                                 : QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date);
  item.os = cli.value(os).trimmed();

  const QString path = positional.constFirst();
  QByteArray existing;
  QString error;
  if (!readFeed(path, existing, error))
    return fail(error);
  const FeedWriter::Result result = FeedWriter::addRelease(existing, item);
  if (!result.ok())
    return fail(result.error);

  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(result.feed) != result.feed.size() ||
      !out.commit())
    return fail(QStringLiteral("%1: %2").arg(path, out.errorString()));
  std::printf("%s: version %s added\n", qUtf8Printable(path), qUtf8Printable(item.version));
  return 0;
}
