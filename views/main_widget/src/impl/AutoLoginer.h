#pragma once

#include <QObject>
#include <QPointer>

class Network;
class NetworkState;
class Profile;

namespace main_widget_impl {

// Logs a profile in once, on the next turn of the event loop, when it allows automatic
// login, its stored settings are valid and its network is not logged in or logging in
// already (a welcome widget's network that has just logged in); then deletes itself.
class AutoLoginer : public QObject
{
    Q_OBJECT

public:
    static void loginLater(Profile *profile, Network *network);
    // Whether a login of a network in this state would start one more login, rather
    // than the first: the network is logged in or on its way there.
    static bool isLoginUnderWay(const NetworkState &state);

private:
    AutoLoginer(Profile *profile, Network *network);
    void doUserLoginThenDeleteLater();

    QPointer<Profile> m_profile;
    QPointer<Network> m_network;
};

} // namespace main_widget_impl
