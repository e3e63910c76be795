#include "app/SingleInstance.h"

#include "commandline/DocumentHandoff.h"
#include "platform/LockFilePath.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <utility>

Q_LOGGING_CATEGORY(lcInstance, "skirmora.instance", QtWarningMsg)

namespace {
using namespace std::chrono_literals;

namespace Limits {
// Each start decides alone whether it listens or hands over.
constexpr auto LockWait = 5s;
constexpr auto ConnectWait = 2s;
// The running program answers from its event loop, modal windows included.
constexpr auto AnswerWait = 10s;
// A running program that drops a sender (it reads a few at a time) is asked
// again, a little later, for this long in all.
constexpr auto HandOverTime = 20s;
constexpr auto RetryPause = 50ms;
constexpr auto LongestRetryPause = 400ms;
// A sender that has not said everything by then is dropped.
constexpr auto MessageWait = 5s;
// Senders read at the same time; more are dropped at once.
constexpr int PendingSenders = 8;
// The length of the display's name in the socket's name.
constexpr int DisplayNameLength = 32;
} // namespace Limits

// The session: the display the program's windows go to.
QString sessionName() {
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (display.isEmpty())
    display = qEnvironmentVariable("DISPLAY");
  display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
  return display.left(Limits::DisplayNameLength);
}

int millis(std::chrono::milliseconds d) {
  return int(d.count());
}

// One sender's message, read as it arrives, within the size and time
// bounds; the sender goes once the message is taken or refused.
class Sender : public QObject {
public:
  Sender(UnixSocket socket, int &pending,
         std::function<void(const DocumentHandoff::Request &)> taken, QObject *parent)
      : QObject(parent), socket_(std::move(socket)),
        readable_(socket_.descriptor(), QSocketNotifier::Read), pending_(pending),
        taken_(std::move(taken)) {
    ++pending_;
    QTimer::singleShot(Limits::MessageWait, this, [this] { end(); });
    connect(&readable_, &QSocketNotifier::activated, this, [this] { read(); });
    read();
  }
  ~Sender() override {
    if (!ended_)
      --pending_;
  }
  Sender(const Sender &) = delete;
  Sender &operator=(const Sender &) = delete;

private:
  void read() {
    if (ended_)
      return;
    // Never more than a whole message can hold, and one byte to tell.
    received_ += socket_.receive(DocumentHandoff::MaxMessageBytes + 1 - received_.size());
    DocumentHandoff::Request request;
    switch (DocumentHandoff::decode(received_, request)) {
    case DocumentHandoff::Status::Incomplete:
      if (socket_.closedByPeer())
        end();
      return;
    case DocumentHandoff::Status::Refused:
      qCWarning(lcInstance) << "a message that is not one was dropped";
      end();
      return;
    case DocumentHandoff::Status::Complete:
      socket_.sendAll(DocumentHandoff::Received, Limits::ConnectWait);
      end();
      taken_(request);
      return;
    }
  }
  void end() {
    if (ended_)
      return;
    ended_ = true;
    --pending_;
    received_.clear();
    readable_.setEnabled(false);
    deleteLater();
  }

  UnixSocket socket_;
  QSocketNotifier readable_;
  int &pending_;
  std::function<void(const DocumentHandoff::Request &)> taken_;
  QByteArray received_;
  bool ended_ = false;
};
} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
  // Its senders count themselves out while this object is whole.
  qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly));
  pause();
}

QString SingleInstance::socketPath() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
    return {};
  const QString session = sessionName();
  const QString path =
      QDir(runtime).filePath(QStringLiteral("org.harrowend.Skirmora") +
                             (session.isEmpty() ? QString() : QLatin1Char('-') + session));
  // A runtime folder too deep for a socket's address leaves no socket.
  return UnixSocket::fitsAddress(path) ? path : QString();
}

SingleInstance::Role SingleInstance::start(const DocumentHandoff::Request &request, bool takeOver) {
  path_ = socketPath();
  if (path_.isEmpty())
    return Role::Alone;
  // Most starts find a program listening: they hand over without the lock,
  // which only settles who listens.
  if (!takeOver) {
    if (const HandOver tried = handOver(request); tried != HandOver::NobodyListens)
      return tried == HandOver::Taken ? Role::HandedOver : Role::Alone;
  }
  const QString lockPath = path_ + QStringLiteral(".lock");
  if (const QString what = LockFilePath::refusal(lockPath); !what.isEmpty()) {
    qCWarning(lcInstance).noquote()
        << lockPath << "is" << what << "and no lock: this program runs on its own";
    return Role::Alone;
  }
  QLockFile lock(lockPath);
  if (!lock.tryLock(millis(Limits::LockWait))) {
    qCWarning(lcInstance) << "another start holds" << lock.error();
    // The start that holds it is most likely listening by now.
    return !takeOver && handOver(request) == HandOver::Taken ? Role::HandedOver : Role::Alone;
  }
  if (!takeOver && someoneListens()) {
    // Someone started listening while this start waited for the lock. The
    // lock goes first: the hand-over may wait for the running program.
    lock.unlock();
    return handOver(request) == HandOver::Taken ? Role::HandedOver : Role::Alone;
  }
  return listen() ? Role::Listening : Role::Alone;
}

bool SingleInstance::someoneListens() const {
  return UnixSocket::connectTo(path_, Limits::ConnectWait).second == UnixSocket::Connect::Connected;
}

SingleInstance::HandOver SingleInstance::handOver(const DocumentHandoff::Request &request) const {
  const QByteArray message = DocumentHandoff::encode(request);
  const QByteArray expected(DocumentHandoff::Received);
  const QDeadlineTimer deadline(Limits::HandOverTime);
  std::minstd_rand jitter(std::random_device{}());
  auto pause = Limits::RetryPause;
  for (;;) {
    auto [socket, connected] = UnixSocket::connectTo(path_, Limits::ConnectWait);
    // A program that ended without closing leaves its socket behind; one
    // whose queue of callers is full keeps it.
    if (connected == UnixSocket::Connect::NobodyListens)
      return HandOver::NobodyListens;
    bool busy = true;
    if (connected == UnixSocket::Connect::Connected) {
      QByteArray answer;
      if (socket.sendAll(message, Limits::AnswerWait)) {
        while (answer.size() < expected.size() && !socket.closedByPeer()) {
          const QByteArray more =
              socket.receive(expected.size() - answer.size(), Limits::AnswerWait);
          if (more.isEmpty() && !socket.closedByPeer())
            break; // no answer within the wait
          answer += more;
        }
      }
      if (answer == expected)
        return HandOver::Taken;
      // Dropped unread: the running program is busy with other starts. One
      // that kept the line open without answering is stuck.
      busy = socket.closedByPeer() && answer.isEmpty();
    }
    if (!busy || deadline.hasExpired()) {
      // The running program did not take them: they are kept by this one.
      qCWarning(lcInstance) << "the running program did not answer; starting on its own";
      return HandOver::NotTaken;
    }
    QThread::msleep(static_cast<unsigned long>(pause.count() + jitter() % pause.count()));
    pause = std::min(pause * 2, Limits::LongestRetryPause);
  }
}

bool SingleInstance::listen() {
  auto socket = UnixSocket::listenAt(path_, Limits::PendingSenders);
  if (!socket) {
    qCWarning(lcInstance) << "cannot listen on" << path_ << ::strerror(errno);
    return false;
  }
  server_ = std::make_unique<UnixSocket>(std::move(*socket));
  callers_ = std::make_unique<QSocketNotifier>(server_->descriptor(), QSocketNotifier::Read);
  connect(callers_.get(), &QSocketNotifier::activated, this, &SingleInstance::accept);
  return true;
}

void SingleInstance::pause() {
  callers_.reset();
  server_.reset();
}

void SingleInstance::resume() {
  if (server_ || path_.isEmpty())
    return;
  const QString lockPath = path_ + QStringLiteral(".lock");
  if (!LockFilePath::refusal(lockPath).isEmpty())
    return;
  QLockFile lock(lockPath);
  if (!lock.tryLock(millis(Limits::LockWait)))
    return;
  // Someone may have started meanwhile and listen now.
  if (!someoneListens())
    listen();
}

void SingleInstance::accept() {
  while (server_) {
    std::optional<UnixSocket> caller = server_->accept();
    if (!caller)
      return;
    // Closed at once: the descriptor goes with the dropped object.
    if (pending_ >= Limits::PendingSenders || !caller->peerIsThisUser())
      continue;
    // Lives until its message is taken or refused.
    new Sender(
        std::move(*caller), pending_,
        [this](const DocumentHandoff::Request &request) {
          if (request.fullScreen)
            emit fullScreenAsked();
          emit documentsArrived(request.documents);
        },
        this);
  }
}
