#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

// Resources named by URL (the web images that message bodies reference), downloaded
// once and kept in memory. Objects that ask ("needies") are named in the signal of the
// download they waited for. GUI thread only.
class WebResourceCache : public QObject
{
    Q_OBJECT

public:
    static WebResourceCache *createImpl(QNetworkAccessManager *networkAccessManager, QObject *parent);

    // The data of a URL fetched before (empty when that failed); otherwise empty, with
    // the needy registered for the URL's webResourceLoaded.
    virtual QByteArray fetchWebResource(const QUrl &url, QObject *needy) = 0;

signals:
    // Once per download, successful or not (empty data), with the needies still alive.
    void webResourceLoaded(const QUrl &url, const QByteArray &data, const QList<QObject *> &needies);

protected:
    explicit WebResourceCache(QObject *parent);
};
