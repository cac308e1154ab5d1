#pragma once

#include <QObject>
#include <QPointer>

class Network;
class Profile;

namespace main_widget_impl {

// Logs a profile in once, on the next turn of the event loop, when it allows automatic
// login and its stored settings are valid; then deletes itself.
class AutoLoginer : public QObject
{
    Q_OBJECT

public:
    static void loginLater(Profile *profile, Network *network);

private:
    AutoLoginer(Profile *profile, Network *network);
    void doUserLoginThenDeleteLater();

    QPointer<Profile> m_profile;
    QPointer<Network> m_network;
};

} // namespace main_widget_impl
