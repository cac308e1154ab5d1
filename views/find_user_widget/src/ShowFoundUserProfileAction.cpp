/*
 * A menu or button action that opens the profile overview of one user when it is triggered.
 */
#include "ShowFoundUserProfileAction.h"

#include "impl/Msg.h"
#include "impl/UserProfileOverviewDialog.h"

#include "glyphs/Glyphs.h"

// The host window is accepted but left unnamed and unused, because popup takes its host from the
// view context.
ShowFoundUserProfileAction::ShowFoundUserProfileAction(qint64 userId, ViewContext *viewContext, QWidget *,
                                                       QObject *parent)
    : MAction(Glyphs::userProfile(), find_user_widget_impl::Msg::showUserProfile(), parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
{
    connect(this, &QAction::triggered, this, &ShowFoundUserProfileAction::onTriggered);
}

void ShowFoundUserProfileAction::onTriggered()
{
    find_user_widget_impl::UserProfileOverviewDialog::popup(m_userId, m_viewContext);
}
