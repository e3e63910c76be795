#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <memory>

struct evp_pkey_st;

// Signs feeds in the test's own process the way the release command does,
// with a private key that scripts/update-sign made.
class FeedSigner {
public:
  explicit FeedSigner(const QString &privateKeyFile);
  ~FeedSigner();
  FeedSigner(const FeedSigner &) = delete;
  FeedSigner &operator=(const FeedSigner &) = delete;

  bool valid() const { return key_ != nullptr; }
  // Base64 of the signature of `message`.
  QString signature(QByteArrayView message) const;
  // The feed `body` as published: signed after its context.
  QByteArray sign(QByteArrayView body) const;

private:
  struct Free {
    void operator()(evp_pkey_st *key) const;
  };
  std::unique_ptr<evp_pkey_st, Free> key_;
};

// The channel elements that date a feed: published at `published`, usable
// until `expires`, with the namespace they need declared on themselves.
QByteArray feedDates(const QDateTime &published, const QDateTime &expires);
