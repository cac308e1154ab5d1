/*
 * Fills a read-only form with the profile of a user from the shared search cache. The fields are
 * loaded once, in the constructor, so the window does not follow later changes of the user.
 */
#include "impl/UserProfileOverviewDialog.h"

#include "User.h"
#include "UserProfileFieldsForm.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "impl/UserSearchCache.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QVBoxLayout>

namespace find_user_widget_impl {

UserProfileOverviewDialog::UserProfileOverviewDialog(qint64 userId, ViewContext *viewContext)
    : QWidget(nullptr)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_form(new UserProfileFieldsForm(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    const User user = UserSearchCache::instance(viewContext)->findUserByUserId(userId);
    m_form->loadFrom(user.properties());
    m_form->setReadOnly(true);
    setWindowTitle(user.displayName());
}

void UserProfileOverviewDialog::popup(qint64 userId, ViewContext *viewContext)
{
    // The window is built by a callback, so the tool widget code decides whether a new one is
    // needed. The id and the context pointer are captured by value because the callback may
    // outlive this call's arguments. The key holds the profile name but not the user id, which
    // makes the overview one per profile and not one per user.
    ToolWidget::popup([userId, viewContext]() -> QWidget * { return new UserProfileOverviewDialog(userId, viewContext); },
                      viewContext->hostForToolWidget(),
                      ToolWidgetKey(QStringLiteral("UserProfileOverviewDialog"), viewContext->profile()->profileName()));
}

QSize UserProfileOverviewDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(400, 640);
}

} // namespace find_user_widget_impl
