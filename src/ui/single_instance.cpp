/*
 * Lets a later start of the program hand its request to the one already running, over a local
 * socket. The server side claims the socket early, leaves connections queued until a handler is
 * set, then reads one frame from each, calls the handler and sends its reply. The asking side
 * blocks while it connects, sends and waits. Its result tells apart a request that was never sent
 * from one whose outcome is unknown.
 */
#include "ui/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>
#include <optional>

InstanceSocket instance_socket_for(const QString& app_dir) {
    const RuntimeDir folder = private_runtime_dir();
    if (folder.path.isEmpty())
        return {{}, folder.problem};
    return {instance_socket_path(folder.path, app_dir), {}};
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    // Only this user may hand requests over.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::take_connection);
}

namespace {

// Waits up to a second for a connection. The probe sends nothing and closes on return, so a server
// sees it as a connection without a request.
bool someone_answers(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(1000);
}

} // namespace

bool InstanceServer::listen(const QString& path) {
    if (path.isEmpty())
        return false;
    if (server_->listen(path))
        return true;
    // The order matters: the probe is made just for an address in use, and the socket file is
    // removed after the probe found nobody behind it. Removing it while a program still listens
    // would cut that program off from later starts.
    if (server_->serverError() != QAbstractSocket::AddressInUseError || someone_answers(path))
        return false;
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

void InstanceServer::set_handler(Handler handler) {
    handler_ = std::move(handler);
    // Connections that came in before there was a handler have already given their signal, so they
    // are fetched here.
    take_connection();
}

void InstanceServer::take_connection() {
    // Returning without fetching leaves the connections in the server's queue.
    if (!handler_)
        return;
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A request can arrive in several pieces, so each connection has its own buffer. The
        // lambda shares its ownership, which keeps it alive as long as the socket's signal is
        // connected.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, buffer] { read_request(socket, *buffer); });
    }
}

void InstanceServer::read_request(QLocalSocket* socket, QByteArray& buffer) {
    buffer += socket->readAll();
    const FrameRead read = take_frame(buffer);
    // The rest of the frame comes with a later readyRead, and the buffer keeps what is here. A bad
    // frame goes on to the disconnect below and gets no reply.
    if (read.status == FrameStatus::Incomplete)
        return;
    if (read.status == FrameStatus::Complete)
        socket->write(encode_frame(reply_message(handler_(read.message))));
    socket->disconnectFromServer(); // after the reply has gone out
}

namespace {

// Each wait gets the time left and not the full timeout, so many small writes together can't
// exceed the deadline.
bool send_all(QLocalSocket& socket, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    socket.write(bytes);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    return true;
}

std::optional<InstanceReply> receive_reply(QLocalSocket& socket, const QDeadlineTimer& deadline) {
    QByteArray buffer;
    for (;;) {
        // Reads before waiting, since the reply may have come in while the request was being sent.
        // A wait also fails when the other side closes the connection, which ends the loop before
        // the deadline.
        buffer += socket.readAll();
        const FrameRead read = take_frame(buffer);
        if (read.status == FrameStatus::Complete)
            return reply_from_message(read.message);
        if (read.status == FrameStatus::Bad || deadline.hasExpired() ||
            !socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
}

} // namespace

AskResult ask_running_instance(const QString& path, const QStringList& request, int timeout_ms) {
    if (path.isEmpty())
        return {};
    QLocalSocket socket;
    socket.connectToServer(path);
    // No request has been sent yet, so the caller may do the work itself. From here on a failure
    // is NoAnswer, because part or all of the request may have arrived.
    if (!socket.waitForConnected(2000))
        return {};
    // One deadline covers both sending and receiving; connecting has its own two seconds before
    // it.
    const QDeadlineTimer deadline(timeout_ms);
    if (!send_all(socket, encode_frame(request), deadline))
        return {AskStatus::NoAnswer, {}};
    const std::optional<InstanceReply> reply = receive_reply(socket, deadline);
    if (!reply)
        return {AskStatus::NoAnswer, {}};
    return {AskStatus::Answered, *reply};
}
