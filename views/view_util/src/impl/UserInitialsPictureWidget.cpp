/*
 * Paints a user's initials picture from the display name the engine holds at the moment of
 * painting. No name or image is stored, so an engine update for this user needs nothing more than
 * a scheduled repaint.
 */
#include "impl/UserInitialsPictureWidget.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/UserInitialsPictureDrawer.h"

#include <QPainter>

#include <cmath>

namespace view_util_impl {

UserInitialsPictureWidget::UserInitialsPictureWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
{
    connect(m_viewContext->model()->engine(), &Engine::engineEvent, this, [this](const EngineEvent &event) {
        // The type is compared before the cast, because the cast itself checks nothing.
        if (event.type() == EngineEventType::UserUpdated
            && static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
            update();
    });
}

void UserInitialsPictureWidget::paintEvent(QPaintEvent *)
{
    // The side is in device pixels: 33 x 40 at a ratio of 1.5 gives lround(49.5) = 50.
    const int side = int(std::lround(qMin(width(), height()) * devicePixelRatioF()));
    const User user = m_viewContext->model()->engine()->userEngine()->findUserByUserId(m_userId);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), UserInitialsPictureDrawer::userPicture(m_userId, user.displayName(), side,
                                                                          devicePixelRatioF(), QColor()));
}

} // namespace view_util_impl
