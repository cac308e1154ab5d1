/*
 * Shows or hides the badge by looking the user up in the engine at each drawing, so no copy of the
 * role is kept that could go stale. Engine events only decide when to draw again.
 */
#include "AdminRoleIndicatorWidget.h"

#include "AdminRoleIndicatorDrawer.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"

AdminRoleIndicatorWidget::AdminRoleIndicatorWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : AbstractIndicatorWidget(parent)
    , m_userId(userId)
    , m_engine(viewContext->model()->engine())
{
    setFixedSize(DpiInfo(this).dipToLogicalSize(22));
    connect(m_engine, &Engine::engineEvent, this, &AdminRoleIndicatorWidget::onEngineEvent);
}

void AdminRoleIndicatorWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::UserUpdated)
        return;
    const auto &updated = static_cast<const UserUpdatedEngineEvent &>(event);
    // Comparing the old and new user keeps other updates, such as a changed name, from causing a
    // redraw.
    if (updated.user().userId() == m_userId && updated.user().isAdmin() != updated.oldUser().isAdmin())
        refresh();
}

QImage AdminRoleIndicatorWidget::drawImage() const
{
    // A null image stands for no badge.
    if (!m_engine->userEngine()->findUserByUserId(m_userId).isAdmin())
        return QImage();
    return AdminRoleIndicatorDrawer().createImage(qMin(width(), height()), devicePixelRatioF());
}
