/*
 * Tests UpdateCheck against a LocalServer on the loopback interface that scripts the HTTP reply.
 * The check fetches a version file under the download base. Its future yields the remote version
 * only for a successful reply naming a newer version; error statuses, unreadable bodies, bad URLs
 * and timeouts yield nullopt. Calls made after the first reuse its single request. The tests also
 * pin the names of the version file and installer under the base.
 */
#include "ui/updates/update_check.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "ui_test_support.h"

using namespace quillet;

namespace {

// A web server on 127.0.0.1 that answers every request with one scripted
// response, or never answers when it has none.
class LocalServer {
public:
    // When response is empty, the server reads requests but never replies, which the timeout test
    // relies on.
    std::optional<QByteArray> response;
    int requests = 0;
    QByteArray lastRequest;

    LocalServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // Several connections can be pending at once, so the loop drains them all and routes
            // each socket's readyRead to answer.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
            }
        });
    }

    // listen was given port 0, so the base carries whatever port the system chose.
    QUrl base() const {
        return QUrl(QString("http://127.0.0.1:%1/quillet/downloads/").arg(server_.serverPort()));
    }

    // Builds a full HTTP/1.1 reply with Content-Length and Connection: close, so the client knows
    // where the body ends.
    static QByteArray reply(int status, const QByteArray& body) {
        return "HTTP/1.1 " + QByteArray::number(status) +
               " Status\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void answer(QTcpSocket& socket) {
        // A request can arrive over several reads, so data is buffered per socket and counted only
        // once the header's blank line has arrived.
        QByteArray& received = received_[&socket];
        received += socket.readAll();
        if (!received.contains("\r\n\r\n")) return;
        ++requests;
        lastRequest = received;
        // requests and lastRequest are recorded even when no reply is scripted.
        if (!response) return;
        socket.write(*response);
        socket.disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> received_;
};

std::optional<QString> latest(UpdateCheck& check) {
    auto future = check.latestVersion();
    testing_support::awaitFuture(future);
    return future.result();
}

TEST(UpdateCheckTest, ReportsOnlyANewerVersion) {
    // Only a body naming a newer version comes back, trimmed, as " 1.1.0\r\n" gives "1.1.0". The
    // 404 and 500 cases give nullopt even though their body names a newer version.
    const std::pair<QByteArray, std::optional<QString>> cases[] = {
        {LocalServer::reply(200, " 1.1.0\r\n"), "1.1.0"},
        {LocalServer::reply(200, "1.0.10"), "1.0.10"},
        {LocalServer::reply(200, "1.1"), "1.1"},
        {LocalServer::reply(200, "beta"), std::nullopt},
        {LocalServer::reply(200, "1.0.4+7"), std::nullopt},
        {LocalServer::reply(200, "1.0.3"), std::nullopt},
        {LocalServer::reply(404, "1.9.0"), std::nullopt},
        {LocalServer::reply(500, "1.9.0"), std::nullopt},
        {LocalServer::reply(200,
                            "\xFF\xFE"
                            "2.0.0"),
         std::nullopt},
    };
    for (const auto& [response, expected] : cases) {
        // A fresh server and check for each case, so no earlier answer is reused.
        LocalServer server;
        server.response = response;
        UpdateCheck check(server.base());
        EXPECT_EQ(latest(check), expected) << response.toStdString();
        // The request path is the base path followed by the version file name.
        EXPECT_TRUE(server.lastRequest.startsWith("GET /quillet/downloads/quillet-app.version HTTP/1.1\r\n"))
            << server.lastRequest.toStdString();
    }
}

TEST(UpdateCheckTest, AsksOncePerRun) {
    LocalServer server;
    server.response = LocalServer::reply(200, "1.2.0");
    UpdateCheck check(server.base());
    // Both calls start before any reply, and awaiting the second is enough. The later third call
    // still sends nothing new, as the single counted request shows.
    auto first = check.latestVersion();
    auto second = check.latestVersion();
    testing_support::awaitFuture(second);
    EXPECT_EQ(first.result(), "1.2.0");
    EXPECT_EQ(latest(check), "1.2.0");
    EXPECT_EQ(server.requests, 1);
}

TEST(UpdateCheckTest, GivesUpOnAServerThatDoesNotAnswer) {
    LocalServer server;  // accepts the request and stays silent
    // The second argument is the timeout. After 200 ms without an answer, the check gives up with
    // nullopt.
    UpdateCheck check(server.base(), std::chrono::milliseconds(200));
    EXPECT_EQ(latest(check), std::nullopt);
    EXPECT_EQ(server.requests, 1);
}

TEST(UpdateCheckTest, NamesItsFilesInTheDownloadFolder) {
    UpdateCheck check(QUrl("https://downloads.example.com/quillet/downloads/"));
    EXPECT_EQ(check.versionFileUrl().toString(),
              "https://downloads.example.com/quillet/downloads/quillet-app.version");
    EXPECT_EQ(check.installerUrl().toString(),
              "https://downloads.example.com/quillet/downloads/quillet-app-setup.exe");
    // Only the built-in base's https scheme and its path ending are pinned, since the file names
    // are appended to that path.
    EXPECT_TRUE(configuredDownloadBase().path().endsWith("/downloads/"));
    EXPECT_EQ(configuredDownloadBase().scheme(), "https");

    // A URL that does not parse gives nullopt.
    UpdateCheck malformed(QUrl("not a url at all"));
    EXPECT_EQ(latest(malformed), std::nullopt);
}

}  // namespace
