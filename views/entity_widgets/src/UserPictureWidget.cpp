/*
 * Paints the image a UserPictureFeeder holds for one user. The feeder announces a new picture by a
 * signal, which schedules a repaint, and paintEvent then fetches the image from it. The picture
 * options are kept in the feeder, not here.
 */
#include "UserPictureWidget.h"

#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPictureFeeder.h"
#include "ViewContext.h"

#include <QDebug>
#include <QPainter>

UserPictureWidget::UserPictureWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_userPictureFeeder(UserPictureFeeder::createImpl(userId, roomId, viewContext, this, this))
{
    Engine *engine = m_viewContext->model()->engine();
    // An unknown user or room is logged and leaves the change signal unconnected, so later
    // pictures cause no repaint by themselves. The feeder exists even then, so the option methods
    // still have something to work on.
    if (engine->userEngine()->findUserByUserId(m_userId).isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(m_userId);
        return;
    }
    if (m_roomId != -1 && engine->roomEngine()->findRoomByRoomId(m_roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(m_roomId);
        return;
    }
    connect(m_userPictureFeeder, &UserPictureFeeder::userPictureChanged, this, qOverload<>(&QWidget::update));
}

UserPictureOptions UserPictureWidget::userPictureOptions() const
{
    return m_userPictureFeeder->userPictureOptions();
}

void UserPictureWidget::setUserPictureOptions(const UserPictureOptions &options)
{
    m_userPictureFeeder->setUserPictureOptions(options);
}

void UserPictureWidget::setRoundAvatar(bool isRound)
{
    // Starts from the current options, so that the others survive the change of the radius.
    UserPictureOptions options = userPictureOptions();
    if (isRound)
        options.m_cornerRadiusInDip = 32767;
    setUserPictureOptions(options);
}

void UserPictureWidget::paintEvent(QPaintEvent *)
{
    const QImage &picture = m_userPictureFeeder->userPicture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole image is mapped to the contents rectangle, so an image of another aspect ratio is
    // stretched, not cropped.
    painter.drawImage(QRectF(contentsRect()), picture, QRectF(picture.rect()));
}
