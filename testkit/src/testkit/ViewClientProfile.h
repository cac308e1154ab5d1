#pragma once

#include "testkit/ClientProfile.h"

#include <QPointer>
#include <QString>

class AppContext;
class ApplicationConfig;
class NetworkTrafficStatistician;
class Profile;
class QMainWindow;
class QWidget;
class ViewContext;

namespace testkit {

// A client profile with its views' context, as the application shell composes it: a
// configuration profile of its own (in the given store, removed again at the end), a main
// window holding the profile's main widget, and the ViewContext over the profile's model,
// controller and network, which it takes over. The window is not shown; tests that need
// an active window show and activate it. Give two profiles of one window the first one's
// AppContext.
class ViewClientProfile : public ClientProfile
{
public:
    ViewClientProfile(ServerFixture &server, const QString &userName, ApplicationConfig *config,
                      AppContext *sharedAppContext = nullptr);
    // The same against any server, such as a scripted TlsPeer.
    ViewClientProfile(const HostPort &server, const QString &userName, const QString &password,
                      ApplicationConfig *config, AppContext *sharedAppContext = nullptr);
    // A profile of a server that may not exist, for views over data stored straight into
    // its engine; it connects only when asked to log in, with the password "password".
    ViewClientProfile(const HostPort &server, const QString &userName, ApplicationConfig *config,
                      AppContext *sharedAppContext = nullptr);
    ~ViewClientProfile() override;

    ViewContext *viewContext() const { return m_viewContext; }
    Profile *profile() const { return m_profile; }
    QMainWindow *mainWindow() const { return m_mainWindow; }
    QWidget *mainWidget() const { return m_mainWidget; }
    AppContext *appContext() const { return m_appContext; }
    // Stores the login settings in the profile's "login" section and logs in with what
    // that section holds from then on, as the application does.
    void takeLoginSettingsFromProfile();

private:
    void composeViews(AppContext *sharedAppContext);

    ApplicationConfig *m_config;
    QString m_profileName;
    Profile *m_profile = nullptr;
    QMainWindow *m_mainWindow = nullptr;
    QWidget *m_mainWidget = nullptr;
    AppContext *m_appContext = nullptr;
    NetworkTrafficStatistician *m_statistician = nullptr;
    ViewContext *m_viewContext = nullptr;
};

} // namespace testkit
