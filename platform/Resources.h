#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include <functional>

// Pictures and sounds read from one folder. Each picture is loaded on first
// use and kept; one that could not be loaded is tried again at its next use,
// and its failure is reported once per file.
class Resources {
public:
  // Told the file name and the folder of a picture that could not be loaded.
  using MissingReport = std::function<void(const QString &fileName, const QString &folder)>;

  Resources(QString folder, MissingReport reportMissing);

  // The folder for an executable at the given path: "Resources" beside the
  // executable's folder in the build tree, otherwise ../share/skirmora from it.
  static QString folderFor(const QString &executablePath);

  QString path(const QString &fileName) const;
  // A null pixmap when the file is missing or unreadable.
  const QPixmap &picture(const QString &fileName);

private:
  QString folder_;
  MissingReport reportMissing_;
  QHash<QString, QPixmap> pictures_;
  QHash<QString, bool> reported_;
};
