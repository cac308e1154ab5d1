#pragma once

#include "widgets/mmenu/MMenu.h"

class ViewContext;

namespace call_view_kit_impl {

// The call actions that fit the user's state in the room: accept or decline a caller,
// cancel the dialing of a callee.
class CallBadgeMenu : public MMenu
{
    Q_OBJECT
public:
    CallBadgeMenu(qint64 userId, qint64 roomId, ViewContext *viewContext);

    // Shown when it has an action; otherwise deleted at once. Returns the shown menu.
    static CallBadgeMenu *popup(qint64 userId, qint64 roomId, ViewContext *viewContext);

    int actionCount() const { return m_actionCount; }

private:
    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    int m_actionCount = 0;
};

} // namespace call_view_kit_impl
