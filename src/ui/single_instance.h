#pragma once

#include "app/instance_message.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The socket of this data folder in the user's private runtime folder;
// no path, and the reason in `problem`, when there is no such folder.
struct InstanceSocket {
    QString path;
    QString problem;
};
InstanceSocket instance_socket_for(const QString& app_dir);

// Serves the requests of later starts: each connection brings one request
// frame and gets one reply frame.
class InstanceServer : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<InstanceReply(const QStringList&)>;
    explicit InstanceServer(QObject* parent = nullptr);

    // Listens at `path`; a socket a program that ended left behind is
    // replaced. False when another program answers there.
    bool listen(const QString& path);
    // Until a handler is set, later starts wait in the queue: the socket is
    // claimed before the window exists, and requests are answered once it does.
    void set_handler(Handler handler);

  private:
    void take_connection();
    void read_request(QLocalSocket* socket, QByteArray& buffer);

    QLocalServer* server_ = nullptr;
    Handler handler_;
};

enum class AskStatus {
    NoInstance, // nobody listens: the caller does the work itself
    Answered,
    NoAnswer, // connected, but no whole reply came in time
};
struct AskResult {
    AskStatus status = AskStatus::NoInstance;
    InstanceReply reply;
};

// Sends `request` to the program listening at `path` and waits for its reply.
AskResult ask_running_instance(const QString& path, const QStringList& request,
                               int timeout_ms = 30000);
