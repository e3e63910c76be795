#pragma once

#include <QHash>
#include <QImage>
#include <QMargins>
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
  // A picture decoded for one use and not kept, less the margins cropped off
  // its edges: for a large picture that is only ever shown rescaled, whose
  // decoded copy would cost more memory than its rescaled one. A null image
  // when the file is missing or unreadable, reported as picture() does.
  QImage image(const QString &fileName, const QMargins &cropped = {});

private:
  void reportOnce(const QString &fileName);

  QString folder_;
  MissingReport reportMissing_;
  QHash<QString, QPixmap> pictures_;
  QHash<QString, bool> reported_;
};
