#pragma once

#include "commandline/DocumentHandoff.h"

#include "app/UnixSocket.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

class QSocketNotifier;

// One program per session: the first start listens on a local socket in the
// user's runtime folder (which only the user may enter, and the socket
// itself is the user's alone); a later start hands it its documents and
// ends. What arrives on the socket is outside input: bounded in size and
// time, and read as a document message or dropped.
class SingleInstance : public QObject {
  Q_OBJECT
public:
  enum class Role {
    Listening,  // this is the program of the session
    HandedOver, // the running program took the documents: this start ends
    Alone,      // no socket to share: this program runs on its own
  };

  explicit SingleInstance(QObject *parent = nullptr);
  ~SingleInstance() override;

  // The socket's path for this user and session; empty without a runtime
  // folder.
  static QString socketPath();

  // Hands the request (documents as absolute paths, full screen) to a
  // running program, or becomes the one that listens. A program that takes
  // over from the one that started it (an update) never hands over: it
  // listens.
  Role start(const DocumentHandoff::Request &request, bool takeOver = false);

  // While the program is being replaced, a start must not hand its
  // documents to it.
  void pause();
  void resume();

signals:
  // A later start asked for full screen; told before its documents.
  void fullScreenAsked();
  void documentsArrived(const QStringList &documents);

private:
  enum class HandOver {
    Taken,         // the running program answered that it has them
    NotTaken,      // it did not: this start keeps its documents
    NobodyListens, // no program listens on the socket
  };
  // Gives the request to the program listening on the socket.
  HandOver handOver(const DocumentHandoff::Request &request) const;
  bool someoneListens() const;
  bool listen();
  void accept();

  QString path_;
  // The socket this program listens on, and what tells it a caller waits.
  std::unique_ptr<UnixSocket> server_;
  std::unique_ptr<QSocketNotifier> callers_;
  int pending_ = 0;
};
