#pragma once

#include "impl/WebResourceLimits.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace web_resource_cache {

// One GET of one URL for the needies waiting for it. Only http and https are fetched,
// also after redirects; a body past the size limit is cut off. Ends exactly once with
// finished(), the data staying empty on any failure.
class WebResourceDownloader : public QObject
{
    Q_OBJECT

public:
    WebResourceDownloader(const QUrl &url, QNetworkAccessManager *networkAccessManager,
                          const WebResourceLimits &limits, QObject *parent);
    ~WebResourceDownloader() override;

    void start();
    // Each needy once, in the order they asked.
    void addResourceNeedy(QObject *needy);

    const QUrl &url() const { return m_url; }
    const QByteArray &data() const { return m_data; }
    const QList<QObject *> &needies() const { return m_needies; }

    static bool isFetchableUrl(const QUrl &url);

signals:
    void finished();

private slots:
    void onNetworkReplyFinished();
    void onResourceNeedyDestroyed(QObject *needy);

private:
    void onMetaDataChanged();
    void onReadyRead();
    void onRedirected(const QUrl &target);
    void fail(const QString &reason);

    QUrl m_url;
    QNetworkAccessManager *m_networkAccessManager;
    WebResourceLimits m_limits;
    QByteArray m_data;
    QList<QObject *> m_needies;
    QPointer<QNetworkReply> m_reply;
    QString m_failure;
    bool m_finished = false;
};

} // namespace web_resource_cache
