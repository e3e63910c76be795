#include "platform/QtSound.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSignalSpy>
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
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
