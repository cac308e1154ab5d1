#pragma once

#include <QWidget>

class AppContext;
class Network;
class Profile;
class ToolWidget;
class ViewContext;

// The window in which a profile logs in to its server: the login form, the progress of
// the login, or the self-registration wizard. One per profile and place; it closes once
// the profile is logged in, or when its network goes away.
class UserLoginDialog : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // In a welcome widget (the host), without a title bar.
    static ToolWidget *popup(Profile *profile, Network *network, AppContext *appContext, QWidget *host);
    // Over the profile's main widget.
    static ToolWidget *popup(ViewContext *viewContext);
    // Whether the dialog over the profile's main widget is open (its form then answers
    // the profile's login requests).
    static bool isOpen(ViewContext *viewContext);
};
