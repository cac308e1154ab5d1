#pragma once

#include <QPointer>
#include <QWidget>

class ViewContext;

// A room's picture at 62 x 62 dip with small indicators over its corners: the unread
// message count top left, the private-chat peer's administrator badge top right, the
// typing indicator bottom left, and the peer's presence (or the room's online count)
// bottom right. A public room shows its room picture; a private room its peer's round live
// picture, or the room picture when the peer cannot be found; a room the profile does not
// know a placeholder without indicators. Decided once, at construction.
class RoomPictureWidget : public QWidget
{
    Q_OBJECT

public:
    RoomPictureWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    qint64 roomId() const { return m_roomId; }
    QWidget *pictureWidget() const { return m_pictureWidget; }
    QWidget *unreadCountIndicator() const { return m_unreadCountIndicator; }
    QWidget *adminRoleIndicator() const { return m_adminRoleIndicator; }
    QWidget *typingIndicator() const { return m_typingIndicator; }
    QWidget *presenceIndicator() const { return m_presenceIndicator; }

    int paddingInDip() const { return m_paddingInDip; }
    // Handed on to the inner picture.
    void setPaddingInDip(int padding);
    bool isIndicatorsEnabled() const { return m_isIndicatorsEnabled; }
    void setIndicatorsEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createUserPictureWidget(qint64 userId);
    void createPublicRoomPictureWidget();
    void createIndicators();
    void deleteIndicators();
    void resizeIndicators();
    // The private room's single other member, or -1 (a public or unknown room, or no
    // single peer).
    qint64 peerUserId() const;

    qint64 m_roomId;
    ViewContext *m_viewContext;
    QWidget *m_pictureWidget = nullptr;
    bool m_isRoomKnown = false;
    int m_paddingInDip = 8;
    bool m_isIndicatorsEnabled = false;
    QPointer<QWidget> m_unreadCountIndicator;
    QPointer<QWidget> m_adminRoleIndicator;
    QPointer<QWidget> m_typingIndicator;
    QPointer<QWidget> m_presenceIndicator;
};
