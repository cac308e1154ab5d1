/*
 * Carries one download from start() to its finished() signal and enforces the limits on the way.
 * Body bytes gather in m_data as they arrive; a check that fails during the transfer records a
 * reason through fail() and aborts the reply. Success and failure both end in
 * onNetworkReplyFinished(), which drops the data if there is a reason and then emits, so data()
 * and needies() are final inside the slot.
 */
#include "impl/WebResourceDownloader.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace web_resource_cache {

WebResourceDownloader::WebResourceDownloader(const QUrl &url, QNetworkAccessManager *networkAccessManager,
                                             const WebResourceLimits &limits, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_networkAccessManager(networkAccessManager)
    , m_limits(limits)
{
}

WebResourceDownloader::~WebResourceDownloader()
{
    // Set only while a transfer is under way. Disconnecting comes first, because abort() makes the
    // reply emit finished(), which must not reach an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool WebResourceDownloader::isFetchableUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void WebResourceDownloader::start()
{
    if (!isFetchableUrl(m_url) || !m_networkAccessManager) {
        // The ending is queued because the cache adds the needy after start() has returned; a
        // direct call would announce the URL without it.
        m_failure = QStringLiteral("only http and https addresses are fetched");
        // Ends like any other failed download: once, later, with empty data.
        QMetaObject::invokeMethod(this, &WebResourceDownloader::onNetworkReplyFinished, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(m_url);
    // Follows redirects, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Keeps the manager's stored cookies and cached credentials out of the request, and cookies of
    // the response out of the manager.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(m_limits.transferTimeoutMs);
    m_reply = m_networkAccessManager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &WebResourceDownloader::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &WebResourceDownloader::onReadyRead);
    connect(m_reply, &QNetworkReply::redirected, this, &WebResourceDownloader::onRedirected);
    connect(m_reply, &QNetworkReply::finished, this, &WebResourceDownloader::onNetworkReplyFinished);
}

void WebResourceDownloader::addResourceNeedy(QObject *needy)
{
    if (m_needies.contains(needy)) {
        qCritical() << "Duplicated resourceNeedy";
        return;
    }
    m_needies.append(needy);
    connect(needy, &QObject::destroyed, this, &WebResourceDownloader::onResourceNeedyDestroyed);
}

void WebResourceDownloader::onResourceNeedyDestroyed(QObject *needy)
{
    // The needy is already in its QObject destructor, so its pointer is compared and not used.
    m_needies.removeAll(needy);
}

void WebResourceDownloader::fail(const QString &reason)
{
    // The first reason wins. It is set before abort(), whose own error text would otherwise be
    // taken in onNetworkReplyFinished().
    if (m_failure.isEmpty())
        m_failure = reason;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void WebResourceDownloader::onMetaDataChanged()
{
    bool ok = false;
    // Without a Content-Length, ok stays false and the limit is left to onReadyRead().
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && length > m_limits.maxResourceBytes)
        fail(QStringLiteral("announced %1 bytes, more than %2").arg(length).arg(m_limits.maxResourceBytes));
}

void WebResourceDownloader::onReadyRead()
{
    if (!m_failure.isEmpty())
        return;
    // Checked before reading, so m_data cannot grow past the limit. With 16777216 bytes allowed, a
    // body of exactly that size passes and one more byte fails.
    if (m_data.size() + m_reply->bytesAvailable() > m_limits.maxResourceBytes) {
        fail(QStringLiteral("more than %1 bytes").arg(m_limits.maxResourceBytes));
        return;
    }
    m_data += m_reply->readAll();
}

void WebResourceDownloader::onRedirected(const QUrl &target)
{
    if (!isFetchableUrl(target))
        fail(QStringLiteral("redirected to %1").arg(target.toDisplayString()));
}

void WebResourceDownloader::onNetworkReplyFinished()
{
    // Keeps finished() to a single emission even if this slot is reached again.
    if (m_finished)
        return;
    m_finished = true;
    if (m_reply) {
        if (m_failure.isEmpty() && m_reply->error() != QNetworkReply::NoError)
            m_failure = m_reply->errorString();
        // Takes the bytes still buffered in the reply, under the same size limit.
        if (m_failure.isEmpty())
            onReadyRead();
        m_reply->disconnect(this);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (!m_failure.isEmpty()) {
        qDebug() << "Cannot download resource:" << m_url.toString(QUrl::RemovePassword) << m_failure;
        m_data.clear();
    }
    emit finished();
}

} // namespace web_resource_cache
