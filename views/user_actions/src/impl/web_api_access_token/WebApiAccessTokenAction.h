#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Opens the renewal of the user's web API access token.
class WebApiAccessTokenAction : public InteractiveAction
{
    Q_OBJECT

public:
    WebApiAccessTokenAction(qint64 userId, ViewContext *viewContext, QObject *parent);
    void onTriggered() override;

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
