#include "app/SingleInstance.h"

#include "commandline/DocumentHandoff.h"
#include "platform/LockFilePath.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <random>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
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

// The sender is this user: the socket's permissions already say so, the
// kernel's word on the peer makes sure.
bool fromThisUser(const QLocalSocket &socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
    return false;
  return peer.uid == ::geteuid();
}

int millis(std::chrono::milliseconds d) {
  return int(d.count());
}

// One sender's message, read as it arrives, within the size and time
// bounds; the socket goes once the message is taken or refused.
class Sender : public QObject {
public:
  Sender(QLocalSocket &socket, int &pending,
         std::function<void(const DocumentHandoff::Request &)> taken)
      : QObject(&socket), socket_(socket), pending_(pending), taken_(std::move(taken)) {
    ++pending_;
    QTimer::singleShot(Limits::MessageWait, this, [this] { end(); });
    connect(&socket_, &QLocalSocket::disconnected, this, [this] { end(); });
    connect(&socket_, &QLocalSocket::readyRead, this, [this] { read(); });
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
    received_ += socket_.read(DocumentHandoff::MaxMessageBytes + 1 - received_.size());
    DocumentHandoff::Request request;
    switch (DocumentHandoff::decode(received_, request)) {
    case DocumentHandoff::Status::Incomplete:
      return;
    case DocumentHandoff::Status::Refused:
      qCWarning(lcInstance) << "a message that is not one was dropped";
      end();
      return;
    case DocumentHandoff::Status::Complete:
      socket_.write(DocumentHandoff::Received);
      socket_.flush();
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
    socket_.disconnectFromServer();
    socket_.deleteLater();
  }

  QLocalSocket &socket_;
  int &pending_;
  std::function<void(const DocumentHandoff::Request &)> taken_;
  QByteArray received_;
  bool ended_ = false;
};
} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
  // Its senders count themselves out while this object is whole.
  server_.reset();
}

QString SingleInstance::socketPath() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
    return {};
  const QString session = sessionName();
  return QDir(runtime).filePath(QStringLiteral("org.harrowend.Skirmora") +
                                (session.isEmpty() ? QString() : QLatin1Char('-') + session));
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
  QLocalSocket socket;
  socket.connectToServer(path_);
  return socket.waitForConnected(millis(Limits::ConnectWait));
}

SingleInstance::HandOver SingleInstance::handOver(const DocumentHandoff::Request &request) const {
  const QByteArray message = DocumentHandoff::encode(request);
  const QByteArray expected(DocumentHandoff::Received);
  const QDeadlineTimer deadline(Limits::HandOverTime);
  std::minstd_rand jitter(std::random_device{}());
  auto pause = Limits::RetryPause;
  for (;;) {
    QLocalSocket socket;
    socket.connectToServer(path_);
    bool busy = false;
    if (socket.waitForConnected(millis(Limits::ConnectWait))) {
      socket.write(message);
      QByteArray answer;
      while (answer.size() < expected.size() && socket.waitForReadyRead(millis(Limits::AnswerWait)))
        answer += socket.read(expected.size() - answer.size());
      if (answer == expected)
        return HandOver::Taken;
      // Dropped unread: the running program is busy with other starts. One
      // that kept the line open without answering is stuck.
      busy = socket.state() == QLocalSocket::UnconnectedState && answer.isEmpty();
    } else {
      // A program that ended without closing leaves its socket behind; one
      // whose queue of callers is full keeps it.
      if (socket.error() == QLocalSocket::ConnectionRefusedError ||
          socket.error() == QLocalSocket::ServerNotFoundError)
        return HandOver::NobodyListens;
      busy = true;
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
  QLocalServer::removeServer(path_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path_)) {
    qCWarning(lcInstance) << "cannot listen on" << path_ << server_->errorString();
    server_.reset();
    return false;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
  return true;
}

void SingleInstance::pause() {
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
  while (QLocalSocket *socket = server_ ? server_->nextPendingConnection() : nullptr) {
    if (pending_ >= Limits::PendingSenders || !fromThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // Lives as long as the socket that holds it.
    new Sender(*socket, pending_, [this](const DocumentHandoff::Request &request) {
      if (request.fullScreen)
        emit fullScreenAsked();
      emit documentsArrived(request.documents);
    });
  }
}
