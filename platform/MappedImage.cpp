#include "platform/MappedImage.h"

#include <sys/mman.h>

#include <limits>
#include <memory>
#include <utility>

namespace {
constexpr qsizetype Page = 4096;

size_t wholePages(qsizetype bytes) {
  return size_t((bytes + Page - 1) / Page * Page);
}

struct Mapping {
  void *address;
  size_t length;
};

// The image's clean-up: the image owns its mapping from take() on.
void unmap(void *info) {
  const std::unique_ptr<Mapping> mapping(static_cast<Mapping *>(info));
  munmap(mapping->address, mapping->length);
}
} // namespace

MappedPixels::MappedPixels(QSize size, QImage::Format format) {
  if (size.isEmpty() || format == QImage::Format_Invalid)
    return;
  const qsizetype bytesPerLine =
      (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
  if (bytesPerLine > std::numeric_limits<qsizetype>::max() / size.height())
    return;
  // Not rounded up to whole huge pages: the kernel backs the aligned inside
  // with them and the ends with small pages, and no memory is held for nothing.
  const size_t length = wholePages(bytesPerLine * size.height());
  void *address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED)
    return;
  // Only advice: a kernel without huge pages maps ordinary ones.
  madvise(address, length, MADV_HUGEPAGE);
  address_ = address;
  length_ = length;
  size_ = size;
  format_ = format;
  bytesPerLine_ = bytesPerLine;
}

MappedPixels::~MappedPixels() {
  if (address_)
    munmap(address_, length_);
}

MappedPixels::MappedPixels(MappedPixels &&other) noexcept
    : address_(std::exchange(other.address_, nullptr)), length_(std::exchange(other.length_, 0)),
      size_(other.size_), format_(other.format_), bytesPerLine_(other.bytesPerLine_) {}

MappedPixels &MappedPixels::operator=(MappedPixels &&other) noexcept {
  if (this != &other) {
    if (address_)
      munmap(address_, length_);
    address_ = std::exchange(other.address_, nullptr);
    length_ = std::exchange(other.length_, 0);
    size_ = other.size_;
    format_ = other.format_;
    bytesPerLine_ = other.bytesPerLine_;
  }
  return *this;
}

QImage MappedPixels::view() const {
  if (!address_)
    return {};
  return QImage(bits(), size_.width(), size_.height(), bytesPerLine_, format_);
}

void MappedPixels::shrink(qsizetype bytes) {
  const size_t kept = wholePages(bytes);
  if (!address_ || kept == 0 || kept >= length_)
    return;
  // The end goes; the start stays where it is.
  if (munmap(bits() + kept, length_ - kept) == 0)
    length_ = kept;
}

QImage MappedPixels::take(QSize size, qsizetype bytesPerLine, QImage::Format format) && {
  if (!address_ || size.isEmpty() || bytesPerLine <= 0 ||
      bytesPerLine * size.height() > qsizetype(length_))
    return {};
  auto mapping = std::make_unique<Mapping>(
      Mapping{std::exchange(address_, nullptr), std::exchange(length_, 0)});
  auto *pixels = static_cast<uchar *>(mapping->address);
  return QImage(pixels, size.width(), size.height(), bytesPerLine, format, unmap,
                mapping.release());
}
