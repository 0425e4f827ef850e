#include "ui/updates/update_check.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

#include "ui/updates/app_version.h"
#include "ui/updates/version_comparison.h"

namespace quillet {

namespace {

constexpr int kHttpOk = 200;

// The trimmed version text of a good answer, or nothing.
std::optional<QString> versionText(QNetworkReply& reply) {
    if (reply.error() != QNetworkReply::NoError) return std::nullopt;
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != kHttpOk) return std::nullopt;
    const QByteArray body = reply.read(kMaxVersionFileBytes + 1);
    if (body.size() > kMaxVersionFileBytes) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    if (utf8.hasError()) return std::nullopt;
    return text.trimmed();
}

}  // namespace

QUrl configuredDownloadBase() {
    return QUrl(QStringLiteral(QUILLET_DOWNLOAD_BASE));
}

UpdateCheck::UpdateCheck(QUrl downloadBase, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), downloadBase_(std::move(downloadBase)), timeout_(timeout) {}

QUrl UpdateCheck::versionFileUrl() const {
    return downloadBase_.resolved(QUrl(QString(kApplicationSlug) + kVersionFileSuffix));
}

QUrl UpdateCheck::installerUrl() const {
    return downloadBase_.resolved(QUrl(QString(kApplicationSlug) + kInstallerSuffix));
}

QFuture<std::optional<QString>> UpdateCheck::latestVersion() {
    if (result_) return *result_;
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    result_ = promise->future();

    const QUrl address = versionFileUrl();
    if (!downloadBase_.isValid() || !address.isValid() || address.host().isEmpty()) {
        promise->addResult(std::nullopt);
        promise->finish();
        return *result_;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(timeout_.count()));
    // The version file is asked of the configured server only: a redirect is
    // an answer other than 200, not a reason to ask another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    // The transfer time-out only counts silence; this one bounds the whole check.
    QTimer::singleShot(timeout_, reply, [reply] { reply->abort(); });
    // A body longer than any version file is not one: stop receiving it.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxVersionFileBytes || total > kMaxVersionFileBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, promise] {
        std::optional<QString> text = versionText(*reply);
        promise->addResult(text && isNewerVersion(*text, QString(kCurrentVersion)) ? text : std::nullopt);
        promise->finish();
        reply->deleteLater();
    });
    return *result_;
}

}  // namespace quillet
