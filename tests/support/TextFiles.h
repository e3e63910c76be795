#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtTest>

// Files as a test lays them down and reads back what the program wrote.

inline QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes, making the folders on the way; fails the test when it
// cannot.
inline void writeBytes(const QString &path, const QByteArray &bytes) {
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// The file's lines as the program writes them: one per line feed, the last
// one ended too. Nothing for a missing file.
inline QStringList linesOf(const QString &path) {
  if (!QFile::exists(path))
    return {};
  const QString text = QString::fromUtf8(readBytes(path));
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
    return {QStringLiteral("<not ended by a line feed>")};
  QStringList lines = text.split(QLatin1Char('\n'));
  lines.removeLast();
  return lines;
}
