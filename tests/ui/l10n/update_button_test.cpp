// The update check against servers that misbehave, and the update button
// and dialog in the running application.
#include "ui/shell/update_button.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "l10n_app.h"
#include "local_web_server.h"
#include "ui/shell/update_dialog.h"
#include "ui/updates/update_check.h"

using namespace quillet;
using testing_support::L10nApp;
using testing_support::LocalWebServer;
using testing_support::waitUntil;

namespace {

// Short enough to wait for, long enough for a local answer.
constexpr std::chrono::milliseconds kShortTimeout{800};
// A generous bound on any ending: well past the time-out, far below a hang.
constexpr int kEndsWithinMs = 10000;

// Each case uses a fresh server. The check's future must finish within kEndsWithinMs with no
// version, a second latestVersion() call must also give none, and the server must have seen
// exactly one request. That means the second call is answered without a new request.
TEST(UpdateCheckBadServerTest, EveryMisbehaviourEndsWithoutAVersionAfterOneRequest) {
    // A newer version followed by enough white space to trim away.
    const QByteArray padded = "9.9.9" + QByteArray(2 * 1024 * 1024, ' ');
    struct Case {
        const char* what;
        LocalWebServer::Manner manner;
        QByteArray response;
    };
    const Case cases[] = {
        {"not found", LocalWebServer::Manner::respond, LocalWebServer::reply(404, "9.9.9")},
        {"not a version", LocalWebServer::Manner::respond, LocalWebServer::reply(200, "<html>9.9.9</html>")},
        {"a huge body", LocalWebServer::Manner::respond, LocalWebServer::reply(200, padded)},
        {"a huge body of unknown length", LocalWebServer::Manner::respond,
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + padded},
        {"silence", LocalWebServer::Manner::stayQuiet, {}},
        {"a trickle that never ends", LocalWebServer::Manner::trickle, {}},
    };
    for (const Case& c : cases) {
        LocalWebServer server;
        ASSERT_TRUE(server.isListening());
        server.manner = c.manner;
        server.response = c.response;
        UpdateCheck check(server.downloadBase(), kShortTimeout);
        QFuture<std::optional<QString>> result = check.latestVersion();
        ASSERT_TRUE(waitUntil([&] { return result.isFinished(); }, kEndsWithinMs)) << c.what;
        EXPECT_EQ(result.result(), std::nullopt) << c.what;
        EXPECT_EQ(check.latestVersion().result(), std::nullopt) << c.what;
        EXPECT_EQ(server.requests, 1) << c.what;
    }
}

// The 302 points at a second local server. The check must end without a version, and that second
// server must see no request at all.
TEST(UpdateCheckBadServerTest, ARedirectIsNotFollowedToAnotherServer) {
    LocalWebServer elsewhere;
    elsewhere.response = LocalWebServer::reply(200, "9.9.9");
    LocalWebServer server;
    const QUrl target = elsewhere.root().resolved(QUrl("quillet-app.version"));
    // The Location header carries its own CRLF because reply() inserts extraHeaders unterminated.
    server.response = LocalWebServer::reply(302, "", "Location: " + target.toEncoded() + "\r\n");
    UpdateCheck check(server.downloadBase(), kShortTimeout);
    QFuture<std::optional<QString>> result = check.latestVersion();
    ASSERT_TRUE(waitUntil([&] { return result.isFinished(); }, kEndsWithinMs));
    EXPECT_EQ(result.result(), std::nullopt);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(elsewhere.requests, 0);
}

UpdateButton* updateButton(const L10nApp& harness) {
    return harness.window.findChild<UpdateButton*>(QStringLiteral("updateButton"));
}

// The "the same" case shows that "1.0.4" is the running version, and a trailing newline after
// "1.1.0" still counts as newer. std::nullopt leaves the harness's language unset. The requests
// count of 1 shows that this explicit latestVersion() call and the app's own check share one
// request.
TEST(UpdateButtonTest, ShowsOnlyWhenTheServerKnowsANewerVersion) {
    const struct {
        const char* what;
        QByteArray response;
        bool shown;
    } cases[] = {
        {"newer", LocalWebServer::reply(200, "1.1.0\n"), true},
        {"the same", LocalWebServer::reply(200, "1.0.4"), false},
        {"not found", LocalWebServer::reply(404, "1.1.0"), false},
    };
    for (const auto& c : cases) {
        LocalWebServer server;
        server.response = c.response;
        L10nApp harness(std::nullopt, server.downloadBase());
        QFuture<std::optional<QString>> result = harness.app->updateCheck().latestVersion();
        ASSERT_TRUE(waitUntil([&] { return result.isFinished(); }, kEndsWithinMs)) << c.what;
        // Lets queued signals from the finished check reach the button before its visibility is
        // read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(updateButton(harness)) << c.what;
        EXPECT_EQ(updateButton(harness)->isVisibleTo(&harness.window), c.shown) << c.what;
        EXPECT_EQ(server.requests, 1) << c.what;
    }
}

TEST(UpdateButtonTest, TheDialogOffersTheInstallerAndALanguageChangeAsksNothingAgain) {
    LocalWebServer server;
    server.response = LocalWebServer::reply(200, "1.1.0");
    L10nApp harness(std::nullopt, server.downloadBase());
    ASSERT_TRUE(waitUntil(
        [&] { return updateButton(harness) && updateButton(harness)->isVisibleTo(&harness.window); },
        kEndsWithinMs));
    EXPECT_EQ(updateButton(harness)->text(), "Update");

    // Clicks the button and polls for a visible UpdateDialog. It returns nullptr when waitUntil
    // gives up, which is why every call is followed by ASSERT_TRUE.
    const auto openDialog = [&] {
        updateButton(harness)->click();
        UpdateDialog* dialog = nullptr;
        waitUntil(
            [&] { return (dialog = harness.window.findChild<UpdateDialog*>()) && dialog->isVisible(); });
        return dialog;
    };
    UpdateDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    const QString message = dialog->findChild<QLabel*>(QStringLiteral("updateMessage"))->text();
    EXPECT_TRUE(message.contains("1.1.0") && message.contains("1.0.4")) << message.toStdString();
    dialog->findChild<QAbstractButton*>(QStringLiteral("laterButton"))->click();
    // "Later" must open nothing and must remove the dialog from the window.
    EXPECT_TRUE(harness.opener.opened.empty());
    EXPECT_TRUE(waitUntil([&] { return !harness.window.findChild<UpdateDialog*>(); }));

    dialog = openDialog();  // as often as the user likes
    ASSERT_TRUE(dialog);
    dialog->findChild<QAbstractButton*>(QStringLiteral("downloadUpdateButton"))->click();
    ASSERT_EQ(harness.opener.opened.size(), 1u);
    // The installer URL is resolved against the download base, giving
    // …/quillet/downloads/quillet-app-setup.exe.
    EXPECT_EQ(harness.opener.opened.front(), server.downloadBase().resolved(QUrl("quillet-app-setup.exe")));

    // After switching to French, the button is visible again with French text and the dialog opens
    // translated. The requests count of 1 at the end shows that the language change did not check
    // for updates again.
    ASSERT_TRUE(harness.pick("fr"));
    ASSERT_TRUE(waitUntil(
        [&] { return updateButton(harness) && updateButton(harness)->isVisibleTo(&harness.window); }));
    EXPECT_EQ(updateButton(harness)->text(), QStringLiteral("Mise à jour"));
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Mise à jour disponible"));
    EXPECT_TRUE(
        dialog->findChild<QLabel*>(QStringLiteral("updateMessage"))->text().startsWith("La version 1.1.0"));
    dialog->reject();
    EXPECT_EQ(server.requests, 1);
}

}  // namespace
