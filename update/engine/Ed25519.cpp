#include "update/engine/Ed25519.h"

namespace Ed25519 {
std::optional<QByteArray> decode(const QString &base64, qsizetype size) {
  const auto result =
      QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Base64 of `size` bytes has an exact length; checking it refuses the
  // missing padding and the trailing garbage that the decoder lets through.
  const qsizetype encodedSize = (size + 2) / 3 * 4;
  if (!result || base64.size() != encodedSize || result.decoded.size() != size)
    return std::nullopt;
  return result.decoded;
}

} // namespace Ed25519
