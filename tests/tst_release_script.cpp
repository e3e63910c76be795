#include "support/TextFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Refusals come before any build: seconds, not the minutes of a build.
constexpr int RefusalWait = 30000;

struct Run {
  int status = -1; // -1: did not end in time, or crashed
  QString out;
  QString err;
};

Run run(const QString &script, const QStringList &args,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/") + script, args);
  Run r;
  if (!p.waitForFinished(RefusalWait)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  if (p.exitStatus() == QProcess::NormalExit)
    r.status = p.exitCode();
  return r;
}

bool openssl(const QStringList &args) {
  QProcess p;
  p.start(QStringLiteral("openssl"), args);
  return p.waitForFinished(RefusalWait) && p.exitCode() == 0;
}

} // namespace

// The maintainer's scripts refuse a bad key or a bad address with a clear
// message and a failing status, before anything is built or published.
class TstReleaseScript : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString good; // an Ed25519 private key made by update-sign

  QString file(const QString &name) const { return dir.filePath(name); }

private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    good = file(QStringLiteral("good.pem"));
    const Run made = run(QStringLiteral("update-sign"), {QStringLiteral("keygen"), good});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out.trimmed().size(), 44);
    writeBytes(file(QStringLiteral("archive.tar.gz")), QByteArray(1000, 'a'));
  }

  // Anything but an unencrypted Ed25519 private key is refused by every
  // command of update-sign, with its reason.
  void updateSignRefusesWhatIsNoEd25519PrivateKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("because");
    writeBytes(file("garbage.pem"), QByteArray("-----BEGIN PRIVATE KEY-----\n!!!\n"));
    QTest::newRow("garbage") << file("garbage.pem") << "not a private key";
    writeBytes(file("random.bin"), QByteArray(300, '\x9c'));
    QTest::newRow("binary") << file("random.bin") << "not a private key";
    QVERIFY(openssl({"genpkey", "-algorithm", "rsa", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
                     file("rsa.pem")}));
    QTest::newRow("RSA") << file("rsa.pem") << "not an Ed25519 private key";
    QVERIFY(openssl({"genpkey", "-algorithm", "ed448", "-out", file("ed448.pem")}));
    QTest::newRow("Ed448") << file("ed448.pem") << "not an Ed25519 private key";
    QVERIFY(openssl({"pkey", "-in", good, "-pubout", "-out", file("public.pem")}));
    QTest::newRow("the public half") << file("public.pem") << "not a private key";
    QVERIFY(openssl({"genpkey", "-algorithm", "ed25519", "-aes256", "-pass", "pass:secret", "-out",
                     file("encrypted.pem")}));
    QTest::newRow("encrypted") << file("encrypted.pem") << "passphrase";
    writeBytes(file("empty.pem"), {});
    QTest::newRow("empty") << file("empty.pem") << "not a private key";
    QTest::newRow("missing") << file("missing.pem") << "not a readable regular file";
    QTest::newRow("a folder") << dir.path() << "not a readable regular file";
    QCOMPARE(::mkfifo(QFile::encodeName(file("fifo.pem")).constData(), 0600), 0);
    QTest::newRow("a FIFO") << file("fifo.pem") << "not a readable regular file";
    writeBytes(file("huge.pem"), QByteArray(1 << 20, 'k'));
    QTest::newRow("huge") << file("huge.pem") << "too large";
  }
  void updateSignRefusesWhatIsNoEd25519PrivateKey() {
    QFETCH(QString, key);
    QFETCH(QString, because);
    for (const QStringList &args :
         {QStringList{"public", key}, QStringList{"sign", key, file("archive.tar.gz")}}) {
      const Run r = run(QStringLiteral("update-sign"), args);
      QCOMPARE(r.status, 1);
      QCOMPARE(r.out, QString());
      QVERIFY2(r.err.contains(because), qPrintable(r.err));
    }
  }

  void updateSignSignsWithAGoodKey() {
    const Run pub = run(QStringLiteral("update-sign"), {QStringLiteral("public"), good});
    QCOMPARE(pub.status, 0);
    QCOMPARE(QByteArray::fromBase64(pub.out.trimmed().toLatin1()).size(), 32);
    const Run sig = run(QStringLiteral("update-sign"),
                        {QStringLiteral("sign"), good, file(QStringLiteral("archive.tar.gz"))});
    QCOMPARE(sig.status, 0);
    QCOMPARE(QByteArray::fromBase64(sig.out.trimmed().toLatin1()).size(), 64);
    // Nor is a key ever overwritten.
    QCOMPARE(run(QStringLiteral("update-sign"), {QStringLiteral("keygen"), good}).status, 1);
  }

  // The release command refuses what would make a release that cannot
  // update, before it builds anything.
  void releaseRefusesBeforeBuilding_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("because");
    const QString feed = QStringLiteral("https://games.example/skirmora/appcast.xml");
    QTest::newRow("a space in the feed address")
        << QStringList{good, "https://games.example/my games/appcast.xml"} << "feed address";
    QTest::newRow("a double quote")
        << QStringList{good, "https://games.example/a\"b/appcast.xml"} << "feed address";
    QTest::newRow("a single quote")
        << QStringList{good, "https://games.example/it's/appcast.xml"} << "feed address";
    QTest::newRow("a control character")
        << QStringList{good, "https://games.example/a\tb/appcast.xml"} << "feed address";
    QTest::newRow("a line break") << QStringList{good, "https://games.example/a\nb/appcast.xml"}
                                  << "feed address";
    QTest::newRow("http") << QStringList{good, "http://games.example/appcast.xml"}
                          << "feed address";
    QTest::newRow("no file named")
        << QStringList{good, "https://games.example/skirmora/"} << "feed address";
    QTest::newRow("a query") << QStringList{good, "https://games.example/appcast.xml?v=2"}
                             << "feed address";
    QTest::newRow("a broken escape")
        << QStringList{good, "https://games.example/a%2g/feed.xml"} << "feed address";
    QTest::newRow("notes address with a space")
        << QStringList{"--notes-link", "https://games.example/release notes.html", good, feed}
        << "release notes address";
    QTest::newRow("no days of validity")
        << QStringList{"--valid-days", "0", good, feed} << "--valid-days";
    QTest::newRow("valid for years")
        << QStringList{"--valid-days", "1000", good, feed} << "--valid-days";
    QTest::newRow("a garbage key") << QStringList{file("garbage.pem"), feed} << "cannot sign";
    QTest::newRow("an RSA key") << QStringList{file("rsa.pem"), feed} << "not an Ed25519";
    QTest::newRow("a FIFO for a key") << QStringList{file("fifo.pem"), feed} << "cannot sign";
    QTest::newRow("re-signing a feed that is not there")
        << QStringList{"--resign", good, feed} << "no feed to sign again";
  }
  void releaseRefusesBeforeBuilding() {
    QFETCH(QStringList, args);
    QFETCH(QString, because);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString build = work.filePath(QStringLiteral("build"));
    const QString out = work.filePath(QStringLiteral("out"));
    env.insert(QStringLiteral("SKIRMORA_RELEASE_BUILD_DIR"), build);
    const Run r = run(QStringLiteral("release"), QStringList{"--out", out} + args, env);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(because), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(build));
    // Nothing published, nothing left in the output folder.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
  }
};

QTEST_GUILESS_MAIN(TstReleaseScript)
#include "tst_release_script.moc"
