#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

class MsgBox;

// The pictures and the sound that ship with the program (see folderFor). Each picture is
// loaded on first use and kept; one that could not be loaded is tried again at
// its next use, and its failure is reported once, naming the file.
class Resources {
public:
  Resources(QString folder, MsgBox &msgBox);

  // The folder for an executable at the given path: "Resources" beside the
  // executable's folder in the build tree, otherwise ../share/skirmora from it.
  static QString folderFor(const QString &executablePath);

  QString path(const QString &fileName) const;
  // A null pixmap when the file is missing or unreadable.
  const QPixmap &picture(const QString &fileName);

private:
  QString folder_;
  MsgBox &msgBox_;
  QHash<QString, QPixmap> pictures_;
  QHash<QString, bool> reported_;
};

namespace ResourceFile {
inline const QString Dog = QStringLiteral("A Dog.jpg");
inline const QString Landscape = QStringLiteral("PaysageA.jpg");
inline const QString Rocket = QStringLiteral("Rocket.png");
inline const QString Bomber = QStringLiteral("Bombardier_300x89.png");
inline const QString Bomb = QStringLiteral("Bombe_130x32.png");
inline const QString Explosion = QStringLiteral("Explosion_512x512.png");
inline const QString Icon = QStringLiteral("Icon128.jpg");
inline const QString ExplosionSound = QStringLiteral("explosion.mp3");
} // namespace ResourceFile
