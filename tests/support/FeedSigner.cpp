/*
 * Signs test feeds with an Ed25519 private key read from a PEM file: the constructor loads the
 * key, signature() signs raw bytes, and sign() seals a feed body with the signature of
 * FeedSignature's message for it. Any failure leaves no key or yields an empty signature rather
 * than an error.
 */
#include "support/FeedSigner.h"

#include "update/engine/AppcastParser.h"
#include "update/engine/FeedSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

void FeedSigner::Free::operator()(evp_pkey_st *key) const {
  EVP_PKEY_free(key);
}

FeedSigner::FeedSigner(const QString &privateKeyFile) {
  QFile file(privateKeyFile);
  if (!file.open(QIODevice::ReadOnly))
    return;
  const QByteArray pem = file.readAll();
  BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  if (!bio)
    return;
  key_.reset(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
  BIO_free(bio);
  // A key of any other type is dropped, so valid() is false and every signature comes back empty.
  if (key_ && EVP_PKEY_get_id(key_.get()) != EVP_PKEY_ED25519)
    key_.reset();
}

FeedSigner::~FeedSigner() = default;

QString FeedSigner::signature(QByteArrayView message) const {
  if (!key_)
    return {};
  EVP_MD_CTX *ctx = EVP_MD_CTX_new();
  // An Ed25519 signature is 64 bytes; EVP_DigestSign sets size to the length it wrote, which then
  // trims out before the Base64.
  QByteArray out(64, '\0');
  size_t size = size_t(out.size());
  const bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_.get()) == 1 &&
                  EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(out.data()), &size,
                                 reinterpret_cast<const unsigned char *>(message.data()),
                                 size_t(message.size())) == 1;
  EVP_MD_CTX_free(ctx);
  return ok ? QString::fromLatin1(out.left(qsizetype(size)).toBase64()) : QString();
}

QByteArray FeedSigner::sign(QByteArrayView body) const {
  return FeedSignature::seal(body, signature(FeedSignature::message(body)));
}

QByteArray feedDates(const QDateTime &published, const QDateTime &expires) {
  const QByteArray ns = QByteArray(" xmlns=\"") + FeedNamespace + "\"";
  return "<published" + ns + ">" + feedTime(published).toLatin1() + "</published><expires" + ns +
         ">" + feedTime(expires).toLatin1() + "</expires>";
}
