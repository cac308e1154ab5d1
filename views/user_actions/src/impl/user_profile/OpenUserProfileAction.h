#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Opens the user's profile dialog; offered while the requester may see the user's
// personal details (always on his own user) and the user is known.
class OpenUserProfileAction : public InteractiveAction
{
    Q_OBJECT

public:
    OpenUserProfileAction(qint64 userId, ViewContext *viewContext, QObject *parent);
    void refresh() override;
    void onTriggered() override;

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
