#pragma once

#include <QWidget>

class AppContext;
class Network;
class Profile;
class QMenuBar;

// The tab of a profile without a usable local database: its network and the login
// dialog. Asks to become a main widget once the network is logged in.
class WelcomeWidget : public QWidget
{
    Q_OBJECT

public:
    WelcomeWidget(Profile *profile, AppContext *appContext, QWidget *parent);

    static bool isWelcomeWidget(const QWidget *widget);

    Profile *profile() const { return m_profile; }
    Network *network() const { return m_network; }
    QMenuBar *createMenuBar(QWidget *parent);

signals:
    void replaceWithMainWidgetRequested(WelcomeWidget *welcomeWidget);

private slots:
    void onNetworkStateChanged();

private:
    void showLoginDialog();

    Profile *m_profile;
    AppContext *m_appContext;
    Network *m_network;
};

Q_DECLARE_METATYPE(WelcomeWidget *)
