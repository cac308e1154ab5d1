#include "RoomPictureWidget.h"

#include "AdminRoleIndicatorWidget.h"
#include "Engine.h"
#include "EngineError.h"
#include "InRoomOnlineUsersCountIndicatorWidget.h"
#include "Model.h"
#include "ModelUtil.h"
#include "PublicRoomPictureWidget.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UnreadTextMessagesCountButton.h"
#include "User.h"
#include "UserPictureWidget.h"
#include "UserPresenceIndicatorWidget.h"
#include "UserTypingIndicatorWidget.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/RoomPlaceholderPictureWidget.h"
#include "permission_watchers/PermissionStateWatchers.h"
#include "widgets/layout/MStackedLayout.h"

#include <QDebug>
#include <QHBoxLayout>

RoomPictureWidget::RoomPictureWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    setFixedSize(DpiInfo(this).dipToLogicalSize(62));

    const Room room = m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(m_roomId);
    m_isRoomKnown = !room.isNull();
    if (!m_isRoomKnown) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(m_roomId);
        m_pictureWidget = new room_picture_widget_impl::RoomPlaceholderPictureWidget(this);
    } else if (room.roomType() == RoomType::Public) {
        createPublicRoomPictureWidget();
    } else {
        const qint64 peer = peerUserId();
        if (peer != -1)
            createUserPictureWidget(peer);
        else
            createPublicRoomPictureWidget();
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pictureWidget);

    setIndicatorsEnabled(true);
}

qint64 RoomPictureWidget::peerUserId() const
{
    Model *model = m_viewContext->model();
    const Room room = model->engine()->roomEngine()->findRoomByRoomId(m_roomId);
    if (room.isNull() || room.roomType() == RoomType::Public)
        return -1;
    const User peer = ModelUtil::privateRoomPeer(m_roomId, model);
    return peer.isNull() ? -1 : peer.userId();
}

void RoomPictureWidget::createUserPictureWidget(qint64 userId)
{
    auto *picture = new UserPictureWidget(userId, m_roomId, m_viewContext, this);
    UserPictureOptions options = picture->userPictureOptions();
    options.m_cornerRadiusInDip = 32767;
    options.m_paddingInDip = m_paddingInDip;
    picture->setUserPictureOptions(options);
    m_pictureWidget = picture;
}

void RoomPictureWidget::createPublicRoomPictureWidget()
{
    auto *picture = new PublicRoomPictureWidget(m_roomId, m_viewContext, this);
    picture->setPaddingInDip(m_paddingInDip);
    m_pictureWidget = picture;
}

void RoomPictureWidget::setPaddingInDip(int padding)
{
    m_paddingInDip = padding;
    if (auto *user = qobject_cast<UserPictureWidget *>(m_pictureWidget)) {
        UserPictureOptions options = user->userPictureOptions();
        options.m_paddingInDip = padding;
        user->setUserPictureOptions(options);
    } else if (auto *room = qobject_cast<PublicRoomPictureWidget *>(m_pictureWidget)) {
        room->setPaddingInDip(padding);
    }
}

void RoomPictureWidget::setIndicatorsEnabled(bool enabled)
{
    if (enabled == m_isIndicatorsEnabled)
        return;
    m_isIndicatorsEnabled = enabled;
    if (enabled)
        createIndicators();
    else
        deleteIndicators();
}

void RoomPictureWidget::createIndicators()
{
    // Indicators stand only on the picture of a room the profile knows.
    if (!m_pictureWidget || !m_isRoomKnown)
        return;
    Model *model = m_viewContext->model();
    const qint64 peer = peerUserId();
    const DpiInfo dpiInfo(this);

    auto *unread = new text_message_view_kit::UnreadTextMessagesCountButton(m_roomId, m_viewContext, m_pictureWidget);
    unread->setIndicatorHeight(dpiInfo.dipToLogicalY(24));
    m_unreadCountIndicator = unread;
    if (peer != -1)
        m_adminRoleIndicator = new AdminRoleIndicatorWidget(peer, m_viewContext, m_pictureWidget);
    m_typingIndicator = new UserTypingIndicatorWidget(peer, m_roomId, m_viewContext, m_pictureWidget);
    if (peer == -1) {
        m_presenceIndicator = new InRoomOnlineUsersCountIndicatorWidget(m_roomId, model, m_pictureWidget);
    } else {
        QWidget *presence = new UserPresenceIndicatorWidget(peer, m_viewContext, m_pictureWidget);
        auto *permission =
            new UiCanSeeUserPresenceStatusesPermissionWatcher(m_roomId, model->myUserId(), model->engine(), presence);
        presence->setVisible(permission->permission().isGranted());
        connect(permission, &PermissionWatcher::changed, presence,
                [presence, permission] { presence->setVisible(permission->permission().isGranted()); });
        m_presenceIndicator = presence;
    }

    auto *layout = new MStackedLayout(m_pictureWidget);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(2));
    layout->addWidget(m_unreadCountIndicator, Qt::AlignLeft | Qt::AlignTop);
    if (m_adminRoleIndicator)
        layout->addWidget(m_adminRoleIndicator, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(m_typingIndicator, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(m_presenceIndicator, Qt::AlignRight | Qt::AlignBottom);
    resizeIndicators();
}

void RoomPictureWidget::deleteIndicators()
{
    if (m_pictureWidget)
        delete m_pictureWidget->layout();
    for (QPointer<QWidget> *indicator :
         {&m_unreadCountIndicator, &m_adminRoleIndicator, &m_typingIndicator, &m_presenceIndicator}) {
        delete indicator->data();
        *indicator = nullptr;
    }
}

void RoomPictureWidget::resizeIndicators()
{
    const int third = height() / 3;
    const int sixth = height() / 6;
    if (auto *unread = qobject_cast<text_message_view_kit::UnreadTextMessagesCountButton *>(m_unreadCountIndicator))
        unread->setIndicatorHeight(third);
    if (m_adminRoleIndicator)
        m_adminRoleIndicator->setFixedSize(third, third);
    if (auto *typing = qobject_cast<UserTypingIndicatorWidget *>(m_typingIndicator))
        typing->setFixedSize(3 * sixth, sixth);
    if (m_presenceIndicator)
        m_presenceIndicator->setFixedSize(third, third);
}

void RoomPictureWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeIndicators();
}
