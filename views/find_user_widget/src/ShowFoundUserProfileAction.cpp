#include "ShowFoundUserProfileAction.h"

#include "impl/Msg.h"

#include "glyphs/Glyphs.h"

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
    // The profile overview of found users comes with the room view's find-user panel.
}
