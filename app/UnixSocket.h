#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// A stream socket of the local machine's, in its file-system namespace; the
// descriptor is closed with the object. Calls never block longer than they
// are told: the descriptor is non-blocking and each wait is bounded.
class UnixSocket {
public:
  enum class Connect {
    Connected,
    NobodyListens, // no socket there, or one that nobody accepts on
    Busy,          // one listens, but its queue is full or it did not answer
  };

  UnixSocket() = default;
  explicit UnixSocket(int descriptor) : fd_(descriptor) {}
  ~UnixSocket();
  UnixSocket(UnixSocket &&other) noexcept;
  UnixSocket &operator=(UnixSocket &&other) noexcept;
  UnixSocket(const UnixSocket &) = delete;
  UnixSocket &operator=(const UnixSocket &) = delete;

  int descriptor() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }

  // Whether `path` fits the socket address at all.
  static bool fitsAddress(const QString &path);

  static std::pair<UnixSocket, Connect> connectTo(const QString &path,
                                                  std::chrono::milliseconds wait);
  // A socket that listens at `path`, which only this user may connect to;
  // a socket left there by a program that ended is replaced, anything else
  // is left alone and nothing listens. Accepts without blocking.
  static std::optional<UnixSocket> listenAt(const QString &path, int queue);
  // The next caller, if one waits.
  std::optional<UnixSocket> accept() const;

  // Sends all of `bytes` within the wait.
  bool sendAll(const QByteArray &bytes, std::chrono::milliseconds wait) const;
  // Up to `most` bytes: what has arrived now, or within the wait when
  // nothing has yet. Empty when the other side closed, failed or kept quiet.
  QByteArray receive(qsizetype most, std::chrono::milliseconds wait = {}) const;
  // True once the other side has closed its end (no more bytes will come).
  bool closedByPeer() const { return peerClosed_; }

  // Whether the socket at the other end belongs to this same user.
  bool peerIsThisUser() const;

private:
  int fd_ = -1;
  mutable bool peerClosed_ = false;
};
