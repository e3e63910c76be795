#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Ed25519 {
constexpr qsizetype PublicKeySize = 32;
constexpr qsizetype SignatureSize = 64;

// The raw bytes of strict base64 (padding included, no blanks inside), when
// they have exactly `size` bytes.
std::optional<QByteArray> decode(const QString &base64, qsizetype size);

// True when `signature` is a valid signature of `message` by `publicKey`;
// false for keys and signatures of the wrong size too, and in the program
// when the update module that holds the cryptography cannot be loaded.
bool verify(QByteArrayView publicKey, QByteArrayView signature, QByteArrayView message);
} // namespace Ed25519
