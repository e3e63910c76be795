#pragma once

#include <QImage>
#include <QSize>

// Pixels in a memory mapping of their own, returned to the system as soon as
// they go. Large mappings ask the kernel for huge pages: a full-screen
// picture written once then touches a few dozen pages instead of thousands,
// which is most of what decoding it costs on a cold start.
class MappedPixels {
public:
  MappedPixels() = default;
  // Room for a picture of the given size and format, rows 32-bit aligned as
  // QImage lays them out itself; null when the size is empty or the mapping
  // fails.
  MappedPixels(QSize size, QImage::Format format);
  ~MappedPixels();
  MappedPixels(MappedPixels &&other) noexcept;
  MappedPixels &operator=(MappedPixels &&other) noexcept;
  MappedPixels(const MappedPixels &) = delete;
  MappedPixels &operator=(const MappedPixels &) = delete;

  bool isNull() const { return address_ == nullptr; }
  uchar *bits() const { return static_cast<uchar *>(address_); }
  // The bytes per row of the size and format it was made for.
  qsizetype bytesPerLine() const { return bytesPerLine_; }

  // An image that writes straight into the pixels, of the size and format
  // they were made for. It does not own them: it must be gone before they
  // are handed over.
  QImage view() const;
  // Hands the pages beyond the first `bytes` back to the system.
  void shrink(qsizetype bytes);
  // Hands the pixels to an image laid out as given, which returns them to
  // the system when its last copy goes. The layout must fit in what is left.
  QImage take(QSize size, qsizetype bytesPerLine, QImage::Format format) &&;

private:
  void *address_ = nullptr;
  size_t length_ = 0;
  QSize size_;
  QImage::Format format_ = QImage::Format_Invalid;
  qsizetype bytesPerLine_ = 0;
};
