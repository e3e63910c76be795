#include "update/engine/Ed25519.h"

#include <openssl/evp.h>

#include <memory>

// The signature check over OpenSSL: the program reaches it through the
// update module.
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
