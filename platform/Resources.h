#pragma once

#include "platform/MappedImage.h"

#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <vector>

class MsgBox;

// Pictures and sounds read from one folder. Each picture is loaded on first
// use and kept; one that could not be loaded is tried again at its next use,
// and its failure is reported once per file.
class Resources {
public:
  // Told the file name and the folder of a picture that could not be loaded.
  using MissingReport = std::function<void(const QString &fileName, const QString &folder)>;

  Resources(QString folder, MissingReport reportMissing);
  // Each failure told in an exclamation box, in English: a picture may fail
  // before the texts have a language.
  Resources(QString folder, MsgBox &msgBox);

  // The folder for an executable at the given path: "Resources" beside the
  // executable's folder in the build tree, otherwise ../share/skirmora from it.
  static QString folderFor(const QString &executablePath);

  QString path(const QString &fileName) const;
  // A null pixmap when the file is missing or unreadable.
  const QPixmap &picture(const QString &fileName);
  // A picture's file as it is stored, for a large picture decoded anew at
  // each size it is shown at: its compressed bytes cost a small part of its
  // decoded pixels. Empty when the file is missing, unreadable or not a
  // regular file, reported as picture() does.
  QByteArray encoded(const QString &fileName);
  // Decodes the encoded() bytes of the named file less the margins cropped
  // off the picture's edges; the decoder skips the cropped rows instead of
  // copying them. A null image when the bytes are no picture, reported as
  // picture() does.
  // Given the size it is drawn at, the picture comes scaled smoothly to it
  // (PictureFit); a large picture that shrinks is scaled over its own
  // decoded pixels, so that the two sizes of it are never held at once.
  QImage decode(const QString &fileName, const QByteArray &encoded, const QMargins &cropped = {},
                QSize drawnAt = {});
  // Starts decoding the named file less `cropped` on a thread of its own,
  // for a picture that will be drawn soon: encoded() gives the bytes read
  // for it, and the next decode() of those bytes and margins takes the
  // decoded pixels, waiting for them if they are not ready, instead of
  // decoding them itself. Nothing is reported here; a file that cannot be
  // read is reported when it is decoded.
  void decodeAhead(const QString &fileName, const QMargins &cropped = {});

  // A decoding of decodeLater() under way; finish() takes its picture.
  class Pending {
  public:
    bool isValid() const { return result_.valid(); }
    QSize drawnAt() const { return drawnAt_; }

  private:
    friend class Resources;
    QString fileName_;
    QSize drawnAt_;
    bool reportsFailure_ = false;
    std::future<QImage> result_;
  };
  // As decode(), but the decoding (or the wait for a decodeAhead() of the
  // same bytes) and the scaling run on a thread of their own while the
  // caller goes on, for a picture whose size is known before it is drawn.
  Pending decodeLater(const QString &fileName, const QByteArray &encoded, const QMargins &cropped,
                      QSize drawnAt);
  // Waits for the picture and reports a failure as decode() does; the
  // pending decoding is then spent.
  QImage finish(Pending &pending);

  Resources(const Resources &) = delete;
  Resources &operator=(const Resources &) = delete;
  ~Resources();

private:
  // Pixels as the decoder gave them: in a mapping of their own for a large
  // picture, the image then only a view of them.
  struct Decoded {
    MappedPixels pixels;
    QImage image;
  };
  struct Ahead;

  // Decodes on any thread: it reports nothing and touches nothing else.
  static Decoded decodeBytes(const QByteArray &encoded, const QMargins &cropped);
  // The decoded pixels at the size they are drawn at; on any thread too.
  static QImage fitted(Decoded decoded, QSize drawnAt);
  Pending start(const QString &fileName, const QByteArray &encoded, const QMargins &cropped,
                QSize drawnAt, std::launch policy);

  void reportOnce(const QString &fileName);
  QByteArray read(const QString &fileName) const;

  QString folder_;
  MissingReport reportMissing_;
  QHash<QString, QPixmap> pictures_;
  QHash<QString, bool> reported_;
  std::vector<std::unique_ptr<Ahead>> ahead_;
};
