#pragma once

#include <QFuture>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace quillet {

// The whole check gives up after this.
constexpr std::chrono::milliseconds kUpdateRequestTimeout{6000};
// A version file is a few bytes; anything longer is not one.
constexpr qint64 kMaxVersionFileBytes = 1024;

// The update dialog's text and its translation key; "{v}" is the remote
// version and "{cur}" this one.
inline constexpr char kUpdateMessage[] =
    "Version {v} is ready. You have version {cur}. Download it and install it over this one; your records "
    "are "
    "kept.";

inline constexpr char kVersionFileSuffix[] = ".version";
inline constexpr char kInstallerSuffix[] = "-setup.exe";

// The download folder that this build was configured with.
QUrl configuredDownloadBase();

// Asks the download server once per run whether a newer version exists:
// one GET of the plain-text version file. Every failure (no network, a
// status other than 200, the time-out, a body that is not UTF-8 text, a
// malformed address) means no newer version and is never shown. Lives on the
// UI thread; the request runs on its event loop.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    explicit UpdateCheck(QUrl downloadBase = configuredDownloadBase(),
                         std::chrono::milliseconds timeout = kUpdateRequestTimeout,
                         QObject* parent = nullptr);

    // The newer version's text, or nothing. The first call starts the check;
    // later calls give the same pending or finished result.
    QFuture<std::optional<QString>> latestVersion();

    QUrl versionFileUrl() const;
    // Where "Download update" sends the user's browser.
    QUrl installerUrl() const;

private:
    QUrl downloadBase_;
    std::chrono::milliseconds timeout_;
    QNetworkAccessManager network_;
    std::optional<QFuture<std::optional<QString>>> result_;
};

}  // namespace quillet
