#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

// A tiny filesystem of its own, unmounted again at the end, for what happens
// when a disk is full. Mounting needs root (or the capability), which CI has.
class TinyFilesystem {
public:
  // Room for a small file and not much more.
  static constexpr char MountOptions[] = "size=64k,mode=0700";

  explicit TinyFilesystem(const QString &under = QDir::tempPath())
      : dir_(under + QStringLiteral("/tiny-XXXXXX")) {
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, MountOptions) == 0)
      mounted_ = true;
    else
      why_ = QString::fromLocal8Bit(std::strerror(errno));
  }
  ~TinyFilesystem() {
    if (mounted_)
      ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  TinyFilesystem(const TinyFilesystem &) = delete;
  TinyFilesystem &operator=(const TinyFilesystem &) = delete;

  bool mounted() const { return mounted_; }
  QString whyNot() const { return why_; }
  QString path() const { return dir_.path(); }

  // Takes every free byte: blocks first, then single bytes.
  bool fill() const {
    QFile filler(dir_.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
    return filler.size() > 0;
  }

private:
  QTemporaryDir dir_;
  bool mounted_ = false;
  QString why_;
};
