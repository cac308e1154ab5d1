#pragma once

#include "ProfileManagerNeeds.h"

class AppContext;

// The profile manager's questions, answered through the main window's context.
class ProfileManagerNeedsImpl : public ProfileManagerNeeds
{
public:
    ProfileManagerNeedsImpl(AppContext *appContext, QObject *parent);

    // Makes the profile's tab current; nothing for a profile without a tab.
    void showMainWindow(Profile *profile) const override;
    void clicked(Profile *profile) const override;
    // User name, "@", server host, ":", port.
    QString infoText(Profile *profile) const override;
    QString createProfileDescription() const override;

private:
    AppContext *m_appContext;
};
