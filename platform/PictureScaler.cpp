#include "platform/PictureScaler.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Each new pixel is a weighted sum of old ones whose weights add up to
// exactly one, in fixed point.
constexpr int WeightBits = 14;
constexpr int One = 1 << WeightBits;
// A row scaled across keeps this many bits below the byte, so that its
// channels fit 16 bits for the scaling down the columns.
constexpr int RowFractionBits = 7;
constexpr int RowShift = WeightBits - RowFractionBits;
constexpr int ColumnShift = WeightBits + RowFractionBits;
// Below this many pixels a band is not worth a thread of its own.
constexpr qsizetype BandPixels = 256 * 1024;

// Which old pixels make each new one along one direction, with what
// weights, in pairs: one multiply-add of 16-bit halves does a pair. An odd
// one out is paired with its own pixel at weight 0.
struct Taps {
  struct Pair {
    int first;
    int second;
    qint32 weights; // first's weight in the low half, second's in the high
  };
  std::vector<int> start; // into pairs; one more than there are new pixels
  std::vector<Pair> pairs;
  int widest = 1;

  void add(const std::vector<std::pair<int, int>> &taps) {
    for (std::size_t k = 0; k < taps.size(); k += 2) {
      const auto [first, weight] = taps[k];
      const auto [second, secondWeight] = k + 1 < taps.size() ? taps[k + 1] : std::pair{first, 0};
      pairs.push_back({first, second, qint32(quint32(weight) | (quint32(secondWeight) << 16))});
    }
    start.push_back(int(pairs.size()));
    widest = std::max(widest, int(taps.size()));
  }
};

Taps tapsFor(int from, int to) {
  Taps taps;
  taps.start.push_back(0);
  const qint64 s = from;
  const qint64 d = to;
  std::vector<std::pair<int, int>> list;
  if (to <= from) {
    // New pixel i covers old pixels [i * s / d, (i + 1) * s / d): in units
    // of 1/d of an old pixel, [i * s, (i + 1) * s), each old one d long.
    for (qint64 i = 0; i < d; ++i) {
      const qint64 begin = i * s;
      const qint64 end = begin + s;
      list.clear();
      int sum = 0;
      std::size_t biggest = 0;
      for (qint64 j = begin / d; j <= (end - 1) / d; ++j) {
        const qint64 covered = std::min((j + 1) * d, end) - std::max(j * d, begin);
        const int weight = int((covered * One + s / 2) / s);
        if (!list.empty() && weight > list[biggest].second)
          biggest = list.size();
        list.emplace_back(int(j), weight);
        sum += weight;
      }
      // Rounding may leave the sum a little off one: the biggest weight
      // takes the difference, where it matters least.
      list[biggest].second += One - sum;
      taps.add(list);
    }
    return taps;
  }
  // Growing: new pixel i is centred at old position (i + 0.5) * s / d - 0.5,
  // in units of 1/(2d): (2i + 1) * s - d. It blends the two old pixels
  // around it; beyond the first or last centre it is the edge pixel.
  for (qint64 i = 0; i < d; ++i) {
    const qint64 centre = (2 * i + 1) * s - d;
    const qint64 lower = centre <= 0 ? 0 : centre / (2 * d);
    const int upper =
        centre <= 0 || lower >= s - 1 ? 0 : int(((centre % (2 * d)) * One + d) / (2 * d));
    if (upper == 0)
      taps.add({{int(std::min(lower, s - 1)), One}});
    else if (upper == One)
      taps.add({{int(lower + 1), One}});
    else
      taps.add({{int(lower), One - upper}, {int(lower + 1), upper}});
  }
  return taps;
}

#if defined(__SSE2__)
__m128i bytesOf(std::uint32_t pixel) {
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), _mm_setzero_si128());
}
#endif

// One old row scaled across: four 16-bit channels a pixel, in the order of
// the pixel's bytes, with RowFractionBits below the byte.
void scaleRow(const std::uint32_t *row, const Taps &taps, qint16 *out) {
  const std::size_t count = taps.start.size() - 1;
  for (std::size_t x = 0; x < count; ++x) {
    const Taps::Pair *pair = taps.pairs.data() + taps.start[x];
    const Taps::Pair *end = taps.pairs.data() + taps.start[x + 1];
#if defined(__SSE2__)
    __m128i sum = _mm_set1_epi32(1 << (RowShift - 1));
    for (; pair != end; ++pair) {
      const __m128i both =
          _mm_unpacklo_epi16(bytesOf(row[pair->first]), bytesOf(row[pair->second]));
      sum = _mm_add_epi32(sum, _mm_madd_epi16(both, _mm_set1_epi32(pair->weights)));
    }
    sum = _mm_srai_epi32(sum, RowShift);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out + 4 * x), _mm_packs_epi32(sum, sum));
#else
    qint32 sum[4] = {1 << (RowShift - 1), 1 << (RowShift - 1), 1 << (RowShift - 1),
                     1 << (RowShift - 1)};
    for (; pair != end; ++pair) {
      const std::uint32_t a = row[pair->first];
      const std::uint32_t b = row[pair->second];
      const qint32 wa = pair->weights & 0xffff;
      const qint32 wb = qint32(quint32(pair->weights) >> 16);
      for (int c = 0; c < 4; ++c)
        sum[c] += qint32((a >> (8 * c)) & 0xff) * wa + qint32((b >> (8 * c)) & 0xff) * wb;
    }
    for (int c = 0; c < 4; ++c)
      out[4 * x + std::size_t(c)] = qint16(sum[c] >> RowShift);
#endif
  }
}

// One new row from the rows scaled across, `lanes` channels long.
void sumColumns(const qint16 *const *rows, const qint32 *weights, int pairCount, std::size_t lanes,
                std::uint32_t *out) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i round = _mm_set1_epi32(1 << (ColumnShift - 1));
  for (; i + 8 <= lanes; i += 8) {
    __m128i low = round;
    __m128i high = round;
    for (int k = 0; k < pairCount; ++k) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[2 * k] + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[2 * k + 1] + i));
      const __m128i w = _mm_set1_epi32(weights[k]);
      low = _mm_add_epi32(low, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), w));
      high = _mm_add_epi32(high, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), w));
    }
    low = _mm_srai_epi32(low, ColumnShift);
    high = _mm_srai_epi32(high, ColumnShift);
    const __m128i words = _mm_packs_epi32(low, high);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i / 4), _mm_packus_epi16(words, words));
  }
#endif
  for (; i < lanes; i += 4) {
    std::uint32_t pixel = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      qint32 sum = 1 << (ColumnShift - 1);
      for (int k = 0; k < pairCount; ++k)
        sum += rows[2 * k][i + c] * (weights[k] & 0xffff) +
               rows[2 * k + 1][i + c] * qint32(quint32(weights[k]) >> 16);
      pixel |= std::uint32_t(sum >> ColumnShift) << (8 * c);
    }
    out[i / 4] = pixel;
  }
}
struct Job {
  const uchar *from;
  qsizetype fromBytesPerLine;
  uchar *to;
  qsizetype toBytesPerLine;
  const Taps &across;
  const Taps &down;
};

// New rows [begin, end), top to bottom.
void scaleRows(const Job &job, int begin, int end) {
  const std::size_t lanes = 4 * (job.across.start.size() - 1);
  // The rows scaled across that the next new row needs, each in the slot of
  // its number modulo the count: the rows a new row needs follow each other
  // and only move down, so a slot is reused only once its row is done with.
  const std::size_t slotCount = std::size_t(job.down.widest) + 1;
  std::vector<qint16> rows(slotCount * lanes);
  std::vector<int> rowIn(slotCount, -1);
  std::vector<const qint16 *> used;
  std::vector<qint32> weights;

  const auto scaledRow = [&](int source) {
    const std::size_t slot = std::size_t(source) % slotCount;
    qint16 *row = rows.data() + slot * lanes;
    if (rowIn[slot] != source) {
      // Over itself, old row `source` is still whole: the new rows above
      // end before it starts, since rows only shrink and a new row never
      // lies below the old rows it is made of, and a new row is written
      // only once it is summed.
      scaleRow(reinterpret_cast<const std::uint32_t *>(job.from + source * job.fromBytesPerLine),
               job.across, row);
      rowIn[slot] = source;
    }
    return row;
  };

  for (int y = begin; y < end; ++y) {
    used.clear();
    weights.clear();
    for (int k = job.down.start[std::size_t(y)]; k < job.down.start[std::size_t(y) + 1]; ++k) {
      const Taps::Pair &pair = job.down.pairs[std::size_t(k)];
      used.push_back(scaledRow(pair.first));
      used.push_back(scaledRow(pair.second));
      weights.push_back(pair.weights);
    }
    sumColumns(used.data(), weights.data(), int(weights.size()), lanes,
               reinterpret_cast<std::uint32_t *>(job.to + y * job.toBytesPerLine));
  }
}

// The new rows in `bands` bands side by side, each the same as made alone:
// into memory of their own the rows are independent. Over itself the picture
// is one band, made from the top.
void scaleBands(const uchar *from, qsizetype fromBytesPerLine, QSize fromSize, uchar *to,
                qsizetype toBytesPerLine, QSize toSize, int bands) {
  const Taps across = tapsFor(fromSize.width(), toSize.width());
  const Taps down = tapsFor(fromSize.height(), toSize.height());
  const Job job{from, fromBytesPerLine, to, toBytesPerLine, across, down};
  const int height = toSize.height();
  QSemaphore done;
  for (int band = 1; band < bands; ++band) {
    QThreadPool::globalInstance()->start([&job, &done, band, bands, height] {
      scaleRows(job, height * band / bands, height * (band + 1) / bands);
      done.release();
    });
  }
  scaleRows(job, 0, height / bands);
  done.acquire(bands - 1);
}
} // namespace

namespace PictureScaler {

bool fitsInPlace(QSize from, QSize to) {
  return to.width() <= from.width() && to.height() <= from.height();
}

void scale(const uchar *from, qsizetype fromBytesPerLine, QSize fromSize, uchar *to,
           qsizetype toBytesPerLine, QSize toSize) {
  if (fromSize.isEmpty() || toSize.isEmpty())
    return;
  scaleBands(from, fromBytesPerLine, fromSize, to, toBytesPerLine, toSize, 1);
}

QImage scaled(const QImage &picture, QSize size) {
  if (picture.isNull() || size.isEmpty())
    return {};
  const QImage::Format format =
      picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const QImage source = picture.convertToFormat(format);
  if (source.size() == size)
    return source;
  QImage out(size, format);
  if (out.isNull())
    return {};
  QThreadPool *pool = QThreadPool::globalInstance();
  // A band per thread of the pool, none from inside it (it would wait for
  // itself); a small picture is not worth more than one.
  const int bands = pool->contains(QThread::currentThread())
                        ? 1
                        : std::clamp(int(qsizetype(size.width()) * size.height() / BandPixels), 1,
                                     std::max(1, pool->maxThreadCount()));
  scaleBands(source.constBits(), source.bytesPerLine(), source.size(), out.bits(),
             out.bytesPerLine(), size, bands);
  return out;
}

} // namespace PictureScaler
