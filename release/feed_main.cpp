// skirmora-feed: adds a signed release archive to the update feed.
#include "release/FeedWriter.h"

#include "platform/FileRef.h"
#include "update/engine/EngineConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

int fail(const QString &why) {
  std::fprintf(stderr, "skirmora-feed: %s\n", qUtf8Printable(why));
  return 1;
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
  const auto option = [](const char *name, const char *help, const char *value) {
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                              QString::fromLatin1(value));
  };
  const QCommandLineOption title = option("title", "the item's title", "text");
  const QCommandLineOption version = option("version", "major.minor.patch.build", "version");
  const QCommandLineOption display =
      option("display-version", "the version shown to people", "text");
  const QCommandLineOption url = option("url", "the archive's https address", "address");
  const QCommandLineOption length = option("length", "the archive's size in bytes", "bytes");
  const QCommandLineOption signature =
      option("signature", "the archive's Ed25519 signature (base64)", "base64");
  const QCommandLineOption notes =
      option("notes-link", "the release notes page (https)", "address");
  const QCommandLineOption description =
      option("description", "release notes shown in the update window", "text");
  const QCommandLineOption date =
      option("date", "publication date (RFC 2822; now by default)", "date");
  QCommandLineOption os = option("os", "the system (linux by default)", "name");
  os.setDefaultValue(QStringLiteral("linux"));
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

  // Only a regular file of a feed's size is read, and it is replaced in one
  // step or not at all.
  FileRef feed(QFileInfo(positional.constFirst()).absoluteFilePath());
  const QString path = QDir::toNativeSeparators(feed.absolutePath());
  QByteArray existing;
  if (feed.exists() && !feed.read(existing, UpdateLimits::FeedCap))
    return fail(QStringLiteral("%1 cannot be read (error %2): a regular file is needed")
                    .arg(path)
                    .arg(feed.lastError()));
  if (existing.size() > UpdateLimits::FeedCap)
    return fail(QStringLiteral("%1 is larger than a feed can be").arg(path));
  const FeedWriter::Result result = FeedWriter::addRelease(existing, item);
  if (!result.ok())
    return fail(result.error);
  if (!feed.writeAtomically(result.feed))
    return fail(QStringLiteral("%1 cannot be written (error %2)").arg(path).arg(feed.lastError()));
  std::printf("%s: version %s added\n", qUtf8Printable(path), qUtf8Printable(item.version));
  return 0;
}
