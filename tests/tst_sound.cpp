#include "platform/LoadedSound.h"
#include "platform/sound/QtSound.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A sound server started without XDG_RUNTIME_DIR is found through a link in
// the home folder, which the test environment replaces: point the client at
// the server's socket while the real home is still known.
bool findSoundServer() {
  if (qEnvironmentVariableIsSet("PULSE_SERVER") || qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    return true;
  const QDir pulse(QDir::homePath() + QStringLiteral("/.config/pulse"));
  for (const QFileInfo &link : pulse.entryInfoList({QStringLiteral("*-runtime")})) {
    const QString socket = link.symLinkTarget() + QStringLiteral("/native");
    if (QFileInfo::exists(socket)) {
      qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
      return true;
    }
  }
  return false;
}
} // namespace

// A machine without any audio output cannot play; everywhere else the sound
// must really play. CI starts a null sink, so there a missing output is a
// failure, not a reason to skip.
#define REQUIRE_AUDIO_OUTPUT()                                                                     \
  if (QMediaDevices::audioOutputs().isEmpty()) {                                                   \
    if (qEnvironmentVariable("CI") == QLatin1String("true"))                                       \
      QFAIL("No audio output in CI: scripts/audio-sink should have started a null sink.");         \
    QSKIP("No audio output on this machine: start a PulseAudio server with a null sink "           \
          "(scripts/audio-sink) to play the sound for real.");                                     \
  }

// The explosion sound through the real media framework: the shipped file is
// decoded and played to its end on the machine's audio output.
class TestSound : public QObject {
  Q_OBJECT
  // Found before the test environment hides the real home folder.
  bool soundServerFound = findSoundServer();
  TestEnvironment env;
  const QString explosion = testResourcesFolder() + QStringLiteral("/explosion.mp3");

private slots:
  void explosionPlaysToItsEnd() {
    REQUIRE_AUDIO_OUTPUT();
    QtSound sound;
    QMediaPlayer *player = sound.playerFor(explosion);
    QVERIFY(player);
    QSignalSpy ended(player, &QMediaPlayer::mediaStatusChanged);
    sound.play(explosion);
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
    QCOMPARE(player->error(), QMediaPlayer::NoError);
    QVERIFY2(player->duration() > 100, qPrintable(QString::number(player->duration())));
    QVERIFY(ended.contains(QVariantList{QVariant::fromValue(QMediaPlayer::EndOfMedia)}));
  }

  void theSameSoundStartsAgainAtEveryExplosion() {
    REQUIRE_AUDIO_OUTPUT();
    QtSound sound;
    QMediaPlayer *player = sound.playerFor(explosion);
    QVERIFY(player);
    sound.play(explosion);
    QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
    // Loaded once: a second explosion reuses the same player and plays the
    // whole sound again.
    sound.play(explosion);
    QCOMPARE(sound.playerFor(explosion), player);
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
    // Explosions in quick succession restart the sound while it plays.
    sound.play(explosion);
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 5000);
    sound.play(explosion);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    QVERIFY(player->position() < player->duration() / 2);
    QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
  }

  void missingFileStaysSilent() {
    QtSound sound;
    const QString missing = testResourcesFolder() + QStringLiteral("/no-such-sound.mp3");
    sound.play(missing);
    QCOMPARE(sound.playerFor(missing), nullptr);
  }

  // The program is linked without the media framework, and finds it in the
  // module it loads once the game has started.
  void theProgramStartsWithoutTheMediaFramework() {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(SKIRMORA_EXECUTABLE)});
    QVERIFY(ldd.waitForFinished(30000));
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    QVERIFY2(libraries.contains(QLatin1String("libQt6Widgets")), qPrintable(libraries));
    QVERIFY2(!libraries.contains(QLatin1String("libQt6Multimedia")), qPrintable(libraries));
  }

  void theModuleLoadsOnce() {
    LoadedSound sound(QStringLiteral(SKIRMORA_SOUND_MODULE));
    QVERIFY(!sound.loaded());
    sound.prepare();
    QVERIFY(sound.loaded());
    sound.prepare();
    QVERIFY(sound.loaded());
  }

  void aModuleThatCannotLoadLeavesTheGameSilent_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("not a library") << QStringLiteral("text");
    QTest::newRow("a library without the entry") << QStringLiteral("other");
  }
  void aModuleThatCannotLoadLeavesTheGameSilent() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("skirmora-sound.so"));
    if (what == QLatin1String("folder")) {
      QVERIFY(QDir().mkpath(path));
    } else if (what == QLatin1String("text")) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("not a shared object\n");
    } else if (what == QLatin1String("other")) {
      // A real shared object that is not the sound module.
      path = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
      QVERIFY(QFileInfo(path).isFile());
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("silent")));
    LoadedSound sound(path);
    sound.play(explosion);
    QVERIFY(!sound.loaded());
    // Tried once: a later sound does not try again, and warns no more.
    sound.play(explosion);
    QVERIFY(!sound.loaded());
  }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
