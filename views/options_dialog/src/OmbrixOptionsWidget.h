#pragma once

#include "OptionsWidget.h"

#include <QString>

class Profile;
class QWidget;

// The options window of one profile: its eleven own pages under "Profile-specific
// settings" and the six pages common to all profiles. At most one window per profile.
class OmbrixOptionsWidget : public OptionsWidget
{
    Q_OBJECT

public:
    // Shows the profile's window, built when it is not open, over `parent` (or, in the
    // Split view mode, in a tool window of its own); a non-empty page name selects that
    // page, e.g. "options_dialog_impl::NetworkProxyOptionsPage".
    static void popup(QWidget *parent, Profile *profile, const QString &optionsPageName);

    OmbrixOptionsWidget(Profile *profile, QWidget *parent);
};
