/*
 * Serves HTTP on a free loopback port for tests of network code. Each accepted socket's readyRead
 * feeds answer(). answer() buffers that socket's bytes until a blank line ends the request head,
 * counts the request once and replies according to manner: the scripted response and then a
 * disconnect, nothing, or headers followed by a space every 50 ms. manner and response are read
 * only when a head completes, so tests set them before the client sends.
 */
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <map>
#include <optional>

namespace testing_support {

// A web server on 127.0.0.1 with one way of answering every request: a
// scripted response, silence, or a trickle of bytes that never ends.
class LocalWebServer {
public:
    enum class Manner { respond, stayQuiet, trickle };

    Manner manner = Manner::respond;
    QByteArray response;
    int requests = 0;

    LocalWebServer() {
        // Port 0 lets the system choose a free port; root() reads it back through serverPort().
        listening_ = server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
        });
    }

    bool isListening() const { return listening_; }
    QUrl root() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort())); }
    QUrl downloadBase() const { return root().resolved(QUrl(QStringLiteral("quillet/downloads/"))); }

    // The reason phrase is always "Status", whatever the code. extraHeaders is inserted before
    // Content-Length, so each header in it must end with CRLF. reply(404, "9.9.9") states
    // Content-Length: 5.
    static QByteArray reply(int status, const QByteArray& body, const QByteArray& extraHeaders = {}) {
        return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\n" +
               extraHeaders + "Content-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    static constexpr int kTrickleIntervalMs = 50;

    void answer(QTcpSocket& socket) {
        QByteArray& received = received_[&socket];
        received += socket.readAll();
        // Once a head has been answered, the buffer is replaced by "done". Later bytes on that
        // socket are appended to the buffer but return here, so each connection counts at most one
        // request.
        if (!received.contains("\r\n\r\n") || received.startsWith("done")) return;
        received = "done";
        ++requests;
        switch (manner) {
            case Manner::respond:
                socket.write(response);
                socket.disconnectFromHost();
                break;
            case Manner::stayQuiet:
                break;
            case Manner::trickle: {
                // A body of no stated length, one byte now and then: never
                // silent long enough for a transfer time-out, never too long.
                socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
                // The timer is a child of the socket, so it stops writing only when the socket is
                // destroyed.
                auto* timer = new QTimer(&socket);
                QObject::connect(timer, &QTimer::timeout, &socket, [&socket] { socket.write(" "); });
                timer->start(kTrickleIntervalMs);
                break;
            }
        }
    }

    QTcpServer server_;
    bool listening_ = false;
    std::map<QTcpSocket*, QByteArray> received_;
};

}  // namespace testing_support
