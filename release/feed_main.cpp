// skirmora-feed: the maintainer's side of the update feed. A release is
// published in two steps around the signature, which the private key's
// holder makes (scripts/update-sign sign):
//
//   skirmora-feed prepare FEED MESSAGE --public-key KEY [release options]
//       reads the published FEED (none for a first release), adds the
//       release (or, without one, only renews the feed's dates) and writes
//       the bytes to sign to MESSAGE;
//   skirmora-feed seal MESSAGE SIGNATURE FEED --public-key KEY
//       checks the signature and replaces FEED with the signed feed, once
//       the program's own reader takes it.
#include "release/FeedWriter.h"

#include "platform/FileRef.h"
#include "update/engine/Ed25519.h"
#include "update/engine/EngineConfig.h"
#include "update/engine/FeedSignature.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

// A prepared message is a feed and its context line; more is no feed.
constexpr qint64 ReadCap = UpdateLimits::FeedCap + 4096;

// Writes the reason to stderr after the tool's name and returns 1, which main hands back as its
// exit status.
int fail(const QString &why) {
  std::fprintf(stderr, "skirmora-feed: %s\n", qUtf8Printable(why));
  return 1;
}

// Absolute path with the platform's separators, for messages.
QString shown(const FileRef &file) {
  return QDir::toNativeSeparators(file.absolutePath());
}

// Only a regular file of a feed's size is read. A missing file reads as
// empty when `missingIsEmpty`.
std::optional<QString> readFeedFile(const QString &path, QByteArray &into, bool missingIsEmpty) {
  // Relative paths resolve against the working directory.
  FileRef file(QFileInfo(path).absoluteFilePath());
  if (!file.exists()) {
    // into is left as it was: prepare passes an empty array, so a missing FEED means a first
    // release.
    if (missingIsEmpty)
      return std::nullopt;
    return QStringLiteral("%1 does not exist").arg(shown(file));
  }
  if (!file.read(into, ReadCap))
    return QStringLiteral("%1 cannot be read (error %2): a regular file is needed")
        .arg(shown(file))
        .arg(file.lastError());
  // Checked after the read as well, so a file that yields more than ReadCap bytes is refused.
  if (into.size() > ReadCap)
    return QStringLiteral("%1 is larger than a feed can be").arg(shown(file));
  return std::nullopt;
}

// Replaced in one step or not at all.
std::optional<QString> writeFile(const QString &path, const QByteArray &bytes) {
  FileRef file(QFileInfo(path).absoluteFilePath());
  if (!file.writeAtomically(bytes))
    return QStringLiteral("%1 cannot be written (error %2)").arg(shown(file)).arg(file.lastError());
  return std::nullopt;
}

// Every option built here takes a value named by `value`; defaults are set on the result by the
// caller.
QCommandLineOption option(const char *name, const char *help, const char *value) {
  return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                            QString::fromLatin1(value));
}

// "now" unless the maintainer gives the time (tests do).
std::optional<QDateTime> timeOf(const QCommandLineParser &cli, const QCommandLineOption &now) {
  // The current time in UTC; a --now that readFeedTime cannot read gives nullopt, which main
  // reports.
  if (!cli.isSet(now))
    return QDateTime::currentDateTimeUtc();
  const QDateTime given = readFeedTime(cli.value(now));
  if (!given.isValid())
    return std::nullopt;
  return given;
}

} // namespace

// Both commands need a valid --public-key and time, checked before the command is looked at; each
// failure returns 1 through fail and success returns 0.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("skirmora-feed"));
  QCommandLineParser cli;
  cli.setApplicationDescription(QStringLiteral(
      "prepare FEED MESSAGE: adds a release to the published FEED (or renews its dates) and "
      "writes the bytes to sign to MESSAGE.\nseal MESSAGE SIGNATURE FEED: writes the signed "
      "feed to FEED once the program reads it as meant."));
  cli.addHelpOption();
  cli.addPositionalArgument(QStringLiteral("command"), QStringLiteral("prepare or seal"));
  const QCommandLineOption publicKey =
      option("public-key", "base64 of the Ed25519 public key that signs the feed", "base64");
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
      option("date", "the item's publication date (RFC 2822; now by default)", "date");
  QCommandLineOption os = option("os", "the system (linux by default)", "name");
  os.setDefaultValue(QStringLiteral("linux"));
  QCommandLineOption validDays =
      option("valid-days", "how long the program may use the feed (30 by default)", "days");
  validDays.setDefaultValue(QString::number(FeedAge::DefaultDays));
  const QCommandLineOption now =
      option("now", "the time of signing, as 2026-12-14T04:00:00Z (now by default)", "time");
  cli.addOptions({publicKey, title, version, display, url, length, signature, notes, description,
                  date, os, validDays, now});
  cli.process(app);

  const QStringList args = cli.positionalArguments();
  const QString command = args.value(0);
  // Trimmed so that a key pasted with a newline still decodes; the decoded length must be
  // PublicKeySize.
  const auto key = Ed25519::decode(cli.value(publicKey).trimmed(), Ed25519::PublicKeySize);
  if (!key)
    return fail(QStringLiteral("--public-key must be the base64 of an Ed25519 public key"));
  const std::optional<QDateTime> time = timeOf(cli, now);
  if (!time)
    return fail(QStringLiteral("--now takes a time written as 2026-12-14T04:00:00Z"));

  // Exactly three positional arguments: the command, FEED and MESSAGE.
  if (command == QLatin1String("prepare") && args.size() == 3) {
    QByteArray published;
    if (const auto why = readFeedFile(args[1], published, true))
      return fail(*why);
    // A signed FEED must verify with --public-key; the result holds the unsigned document that the
    // steps below edit.
    FeedWriter::Result document = FeedWriter::documentOf(published, *key);
    if (!document.ok())
      return fail(QStringLiteral("%1: %2").arg(args[1], document.error));

    // --version selects adding a release; title, url, length and signature are then required, the
    // rest optional.
    const bool adding = cli.isSet(version);
    if (adding) {
      for (const QCommandLineOption *required : {&title, &url, &length, &signature})
        if (!cli.isSet(*required))
          return fail(QStringLiteral("--%1 is required").arg(required->names().constFirst()));
      AppcastItem item;
      item.title = cli.value(title).trimmed();
      item.version = cli.value(version).trimmed();
      item.displayVersion = cli.value(display).trimmed();
      item.enclosureUrl = cli.value(url).trimmed();
      bool numeric = false;
      // A non-numeric --length becomes -1 so that addRelease refuses it as not positive.
      item.length = cli.value(length).toLongLong(&numeric);
      if (!numeric)
        item.length = -1;
      item.edSignature = cli.value(signature).trimmed();
      item.releaseNotesLink = cli.value(notes).trimmed();
      item.description = cli.value(description).trimmed();
      // Without --date the item is dated at the signing time, so a fixed --now gives a fixed
      // pubDate.
      item.pubDate = cli.isSet(date) ? cli.value(date).trimmed() : time->toString(Qt::RFC2822Date);
      item.os = cli.value(os).trimmed();
      document = FeedWriter::addRelease(document.feed, item);
      if (!document.ok())
        return fail(document.error);
    } else if (published.isEmpty()) {
      // Renewing without --version needs an existing feed; when FEED was missing there is nothing
      // to date.
      return fail(QStringLiteral("%1: there is no feed to sign again").arg(args[1]));
    }
    bool numeric = false;
    // --valid-days defaults to FeedAge::DefaultDays; only its being a number is checked here, its
    // range by FeedWriter::date.
    const int days = cli.value(validDays).toInt(&numeric);
    if (!numeric)
      return fail(QStringLiteral("--valid-days takes a number of days"));
    // Dates are set in both cases, so adding a release also renews the feed's publication and
    // expiry times from the signing time.
    const FeedWriter::Result dated = FeedWriter::date(document.feed, *time, days);
    if (!dated.ok())
      return fail(dated.error);
    // MESSAGE holds FeedSignature::message of the dated feed: the bytes the key holder signs, and
    // the same form documentOf checks a signed feed against on the next prepare.
    if (const auto why = writeFile(args[2], FeedSignature::message(dated.feed)))
      return fail(*why);
    std::printf("%s\n", adding ? qUtf8Printable(QStringLiteral("version %1 added, to be signed")
                                                    .arg(cli.value(version).trimmed()))
                               : "dates renewed, to be signed");
    return 0;
  }

  // Exactly four positional arguments: the command, MESSAGE, SIGNATURE and FEED.
  if (command == QLatin1String("seal") && args.size() == 4) {
    QByteArray message;
    // Unlike prepare, a missing MESSAGE is an error here.
    if (const auto why = readFeedFile(args[1], message, false))
      return fail(*why);
    const auto body = FeedSignature::bodyOf(message);
    // bodyOf gives nothing when MESSAGE is not in the form prepare writes, so any other file is
    // stopped here.
    if (!body)
      return fail(QStringLiteral("%1 is not a feed made by prepare").arg(args[1]));
    const QByteArray feed = FeedSignature::seal(*body, args[2].trimmed());
    // The size is checked on the sealed feed, signature included.
    if (feed.size() > UpdateLimits::FeedCap)
      return fail(QStringLiteral("the signed feed would be larger than the program reads"));
    // What the program will make of it, now: signed by the key it has, and
    // read as written.
    const ParsedAppcast opened = openFeed(feed, *key, *time);
    // Nothing has been written yet, so a refusal leaves FEED as it was.
    if (opened.error)
      return fail(QStringLiteral("the program would refuse the signed feed: %1")
                      .arg(QString::fromLatin1(describe(*opened.error))));
    // FEED is replaced only after every check above has passed.
    if (const auto why = writeFile(args[3], feed))
      return fail(*why);
    // The expiry printed is the one the program read back from the sealed feed.
    std::printf("%s: signed, valid until %s\n", qUtf8Printable(args[3]),
                qUtf8Printable(feedTime(opened.appcast.expires)));
    return 0;
  }

  // Reached for any other command or a wrong number of positional arguments.
  return fail(QStringLiteral("give prepare FEED MESSAGE or seal MESSAGE SIGNATURE FEED"));
}
