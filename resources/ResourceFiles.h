#pragma once

#include <QString>

// The pictures and the sound that ship with the program, by file name.
namespace ResourceFile {
inline const QString Dog = QStringLiteral("A Dog.jpg");
inline const QString Landscape = QStringLiteral("PaysageA.jpg");
inline const QString Rocket = QStringLiteral("Rocket.png");
inline const QString Bomber = QStringLiteral("Bombardier_300x89.png");
inline const QString Bomb = QStringLiteral("Bombe_130x32.png");
inline const QString Explosion = QStringLiteral("Explosion_512x512.png");
// Shown 128 pixels wide: twice that in the file, so a screen scaled by 2
// shows it sharp.
inline const QString Icon = QStringLiteral("Icon256.png");
inline const QString ExplosionSound = QStringLiteral("explosion.mp3");
} // namespace ResourceFile
