#pragma once

#include "AppNotification.h"

#include <QUrl>
#include <QWidget>

class QLabel;

namespace app_notification_kit_impl {

class CloseButton;

// A popup: frameless, on top, never taking the focus; icon, title, close button and up
// to four lines of message. A left click fades it and opens its activation URL.
class QtAppNotificationWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 360;
    static constexpr int IconSide = 56;
    static constexpr int TitleWidth = 244;
    static constexpr int MessageWidth = 270;
    static constexpr int MaxMessageLines = 4;

    // Without a parent the popup is a child of the process's hidden popup parent.
    QtAppNotificationWidget(const AppNotification &notification, QWidget *parent);

    static Qt::WindowFlags createWindowFlags();
    // A hidden top-level widget on the primary screen, made anew when it was destroyed.
    static QWidget *globalParentWidget();
    static void deleteGlobalParentWidget();
    QPixmap makeNotificationIcon(const AppNotification &notification) const;
    // Line breaks of any style count; at most four lines, the last elided.
    static QString makeMessageText(const QString &text, const QFont &font, int width);

    const QUrl &activationUrl() const { return m_activationUrl; }
    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    CloseButton *closeButton() const { return m_closeButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QUrl m_activationUrl;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    CloseButton *m_closeButton = nullptr;
};

} // namespace app_notification_kit_impl
