#include "update/engine/Ed25519.h"

#include <openssl/evp.h>

#include <memory>

namespace Ed25519 {
namespace {
struct PkeyFree {
  void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};
const unsigned char *bytes(QByteArrayView data) {
  return reinterpret_cast<const unsigned char *>(data.data());
}
} // namespace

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

bool verify(QByteArrayView publicKey, QByteArrayView signature, QByteArrayView message) {
  if (publicKey.size() != PublicKeySize || signature.size() != SignatureSize)
    return false;
  const std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, bytes(publicKey), size_t(publicKey.size())));
  const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!key || !ctx)
    return false;
  // Ed25519 hashes the message itself: no digest is named, and the message
  // goes in as one piece.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  return EVP_DigestVerify(ctx.get(), bytes(signature), size_t(signature.size()), bytes(message),
                          size_t(message.size())) == 1;
}
} // namespace Ed25519
