#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

// One notification shown outside the program's windows: by the desktop's notification
// service or by the program's own popups. A copyable value.
class AppNotification
{
public:
    static constexpr qint64 DefaultQtDisplayDurationMillis = 10000;

    // The icon is null, the popups stay 10 s in the popup backend's default corner.
    AppNotification(const QString &title, const QString &subtitle, const QString &message, bool isSilent,
                    const QUrl &activationUrl);

    const QString &title() const { return m_title; }
    // A second line put ahead of the message; may be empty.
    const QString &subtitle() const { return m_subtitle; }
    const QString &message() const { return m_message; }
    // Opened when the user activates the notification; invalid or empty: nothing to open.
    const QUrl &activationUrl() const { return m_activationUrl; }
    const QImage &icon() const { return m_icon; }
    bool isSilent() const { return m_isSilent; }
    // Popups only: how long the popup stays before it fades; 0 or less: until closed.
    qint64 qtDisplayDurationMillis() const { return m_qtDisplayDurationMillis; }
    // Popups only: a Qt::Corner value, or anything else for the popups' own choice.
    int qtScreenCorner() const { return m_qtScreenCorner; }

    void setIcon(const QImage &icon) { m_icon = icon; }
    void setQtDisplayDurationMillis(qint64 millis) { m_qtDisplayDurationMillis = millis; }
    void setQtScreenCorner(int corner) { m_qtScreenCorner = corner; }

private:
    QString m_title;
    QString m_subtitle;
    QString m_message;
    QUrl m_activationUrl;
    QImage m_icon;
    bool m_isSilent;
    qint64 m_qtDisplayDurationMillis = DefaultQtDisplayDurationMillis;
    int m_qtScreenCorner = -1;
};
