/*
 * Wraps one non-blocking local stream descriptor, built from a file-system path, for the
 * single-instance hand-over. connectTo and listenAt turn the path into an address, accept hands
 * out callers, and sendAll and receive move bytes within bounded waits. Both sendAll and receive
 * set peerClosed_ when the other end closes or fails, and closedByPeer reports it.
 */
#include "app/UnixSocket.h"

#include <QFile>

#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
std::optional<sockaddr_un> addressOf(const QString &path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The zeroed address keeps its last byte as the terminator, so a name exactly as long as
  // sun_path is refused, as is one with an embedded NUL.
  if (name.isEmpty() || name.contains('\0') || size_t(name.size()) >= sizeof address.sun_path)
    return std::nullopt;
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  return address;
}

// Waits for `events` on the descriptor; false on a timeout or an error.
bool waitFor(int fd, short events, std::chrono::milliseconds wait) {
  pollfd p{fd, events, 0};
  int ready = 0;
  // An interrupted poll starts again with the whole wait, so a run of signals can stretch the
  // total time.
  do
    ready = ::poll(&p, 1, int(wait.count()));
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// How often a caller knocks again at a full queue.
constexpr std::chrono::milliseconds Retry{10};

int newSocket() {
  // Non-blocking, so a connect to a full queue returns EAGAIN at once instead of hanging.
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}
} // namespace

UnixSocket::~UnixSocket() {
  if (fd_ >= 0)
    ::close(fd_);
}

UnixSocket::UnixSocket(UnixSocket &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), peerClosed_(other.peerClosed_) {}

UnixSocket &UnixSocket::operator=(UnixSocket &&other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    peerClosed_ = other.peerClosed_;
  }
  return *this;
}

bool UnixSocket::fitsAddress(const QString &path) {
  return addressOf(path).has_value();
}

std::pair<UnixSocket, UnixSocket::Connect> UnixSocket::connectTo(const QString &path,
                                                                 std::chrono::milliseconds wait) {
  const auto address = addressOf(path);
  // A path that cannot be an address counts as nobody listening, so start goes on to listen, where
  // listenAt refuses it too.
  if (!address)
    return {UnixSocket(), Connect::NobodyListens};
  UnixSocket socket(newSocket());
  if (!socket.isOpen())
    return {UnixSocket(), Connect::Busy};
  // A listener whose queue is full refuses for now, not for good: the
  // caller is let in when room is made, as long as it is told to wait.
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::connect(socket.fd_, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) == 0)
      return {std::move(socket), Connect::Connected};
    switch (errno) {
    case EINTR:
      continue;
    case ECONNREFUSED:
    case ENOENT:
    case ENOTSOCK:
      return {UnixSocket(), Connect::NobodyListens};
    // Here EAGAIN means the listener's queue is full; knocking every 10 ms, a 2 s wait gives about
    // 200 tries before Busy.
    case EAGAIN:
      if (std::chrono::steady_clock::now() >= until)
        return {UnixSocket(), Connect::Busy};
      ::poll(nullptr, 0, int(Retry.count()));
      continue;
    default:
      return {UnixSocket(), Connect::Busy};
    }
  }
}

std::optional<UnixSocket> UnixSocket::listenAt(const QString &path, int queue) {
  const auto address = addressOf(path);
  if (!address)
    return std::nullopt;
  // Only a socket is taken away: a file or folder in its place is somebody
  // else's.
  struct stat there {};
  // lstat does not follow links, so a symbolic link at the path is not a socket and blocks
  // listening.
  if (::lstat(address->sun_path, &there) == 0) {
    if (!S_ISSOCK(there.st_mode))
      return std::nullopt;
    ::unlink(address->sun_path);
  }
  UnixSocket socket(newSocket());
  if (!socket.isOpen() ||
      ::bind(socket.fd_, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0)
    return std::nullopt;
  // The runtime folder is the user's alone already; the socket says so too.
  if (::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(socket.fd_, queue) != 0) {
    ::unlink(address->sun_path);
    return std::nullopt;
  }
  return socket;
}

std::optional<UnixSocket> UnixSocket::accept() const {
  const int caller = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  // Also empty when no caller waits, since the listener never blocks.
  if (caller < 0)
    return std::nullopt;
  return UnixSocket(caller);
}

bool UnixSocket::sendAll(const QByteArray &bytes, std::chrono::milliseconds wait) const {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n =
        ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // The wait restarts at each stall, so a slow reader can hold a send for longer than one
      // wait.
      if (!waitFor(fd_, POLLOUT, wait))
        return false;
    } else {
      if (n < 0 && (errno == EPIPE || errno == ECONNRESET))
        peerClosed_ = true;
      return false;
    }
  }
  return true;
}

QByteArray UnixSocket::receive(qsizetype most, std::chrono::milliseconds wait) const {
  QByteArray bytes(most, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::recv(fd_, bytes.data(), size_t(most), 0);
    if (n > 0) {
      bytes.truncate(n);
      return bytes;
    }
    if (n == 0) {
      peerClosed_ = true;
      return {};
    }
    const int error = errno;
    if (error == EINTR)
      continue;
    if (error != EAGAIN) {
      peerClosed_ = true;
      return {};
    }
    // Only one wait is spent: after it, wait is zero and a second EAGAIN returns empty.
    if (wait.count() <= 0 || !waitFor(fd_, POLLIN, wait))
      return {};
    wait = {};
  }
}

bool UnixSocket::peerIsThisUser() const {
  // SO_PEERCRED gives the credentials the caller had when it connected, compared with this
  // process's effective user.
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
    return false;
  return peer.uid == ::geteuid();
}
