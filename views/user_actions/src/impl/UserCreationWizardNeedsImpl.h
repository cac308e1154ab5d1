#pragma once

#include "UserCreationWizardNeeds.h"

namespace user_actions_impl {

// The user creation wizard's needs: the actions of this module.
class UserCreationWizardNeedsImpl : public UserCreationWizardNeeds
{
    Q_OBJECT

public:
    // Provides them for the view context, once.
    static void provide(ViewContext *viewContext);

    QAction *userProfileAction(qint64 userId) const override;
    QAction *importUsersAction() const override;

private:
    explicit UserCreationWizardNeedsImpl(ViewContext *viewContext);

    ViewContext *m_viewContext;
};

} // namespace user_actions_impl
