#pragma once

#include <QImage>

#include <algorithm>

// The largest difference of one colour channel between two pictures of one
// size and of 32-bit pixels, and the mean of each pixel's largest difference.
struct ImageDifference {
  int largest = 0;
  double mean = 0;
};

inline ImageDifference differenceOf(const QImage &a, const QImage &b) {
  ImageDifference d;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
    const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = rowA[x];
      const QRgb pb = rowB[x];
      const int most = std::max(
          {qAbs(qRed(pa) - qRed(pb)), qAbs(qGreen(pa) - qGreen(pb)), qAbs(qBlue(pa) - qBlue(pb))});
      d.largest = std::max(d.largest, most);
      sum += most;
    }
  }
  d.mean = a.isNull() ? 0 : sum / (double(a.width()) * a.height());
  return d;
}
