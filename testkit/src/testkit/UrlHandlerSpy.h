#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace testkit {

// Takes the URLs of a scheme that the process opens with QDesktopServices::openUrl,
// instead of the desktop's handler, while it exists.
class UrlHandlerSpy : public QObject
{
    Q_OBJECT

public:
    explicit UrlHandlerSpy(const QString &scheme);
    ~UrlHandlerSpy() override;

    const QList<QUrl> &urls() const { return m_urls; }

public slots:
    void handleUrl(const QUrl &url);

private:
    QString m_scheme;
    QList<QUrl> m_urls;
};

} // namespace testkit
