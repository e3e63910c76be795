#include "platform/MappedImage.h"

#include <sys/mman.h>

#include <limits>

namespace {
constexpr qsizetype Page = 4096;

struct Mapping {
  void *address;
  size_t length;
};

void unmap(void *info) {
  const auto *mapping = static_cast<Mapping *>(info);
  munmap(mapping->address, mapping->length);
  delete mapping;
}
} // namespace

QImage mappedImage(QSize size, QImage::Format format) {
  if (size.isEmpty() || format == QImage::Format_Invalid)
    return {};
  // Rows 32-bit aligned, as QImage lays them out itself.
  const qsizetype bytesPerLine =
      (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
  if (bytesPerLine > std::numeric_limits<qsizetype>::max() / size.height())
    return {};
  const qsizetype bytes = bytesPerLine * size.height();
  // Not rounded up to whole huge pages: the kernel backs the aligned inside
  // with them and the ends with small pages, and no memory is held for nothing.
  const auto length = size_t((bytes + Page - 1) / Page * Page);
  void *address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED)
    return {};
  // Only advice: a kernel without huge pages maps ordinary ones.
  madvise(address, length, MADV_HUGEPAGE);
  return QImage(static_cast<uchar *>(address), size.width(), size.height(), bytesPerLine, format,
                unmap, new Mapping{address, length});
}
