#include "PushNotificationReceiver.h"

#include "Network.h"
#include "NetworkNeeds.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class NoNeeds : public NetworkNeeds
{
public:
    UserLoginSettings userLoginSettings() const override { return UserLoginSettings(); }
    ProxySettings proxySettings() const override { return ProxySettings(); }
    QString clientDeviceToken(const QByteArray &) const override { return QString(); }
};

TEST(PushNotificationReceiverTest, TheDesktopReceiverHasNothingToGive)
{
    PushNotificationReceiver *receiver = PushNotificationReceiver::global();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(PushNotificationReceiver::global(), receiver);
    EXPECT_FALSE(receiver->pushNotification().has_value());
    for (const QByteArray &serverId : {QByteArray(), QByteArray("server-1"), QByteArray(64, '\xff')}) {
        const QString token = receiver->deviceToken(serverId);
        EXPECT_TRUE(token.isNull());
    }

    QSignalSpy activated(receiver, &PushNotificationReceiver::pushNotificationActivated);
    NoNeeds needs;
    Network *network = Network::createImpl(&needs, nullptr);
    receiver->registerForPushNotifications(network);
    receiver->registerForPushNotifications(network);
    receiver->registerForPushNotifications(nullptr);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
    EXPECT_EQ(activated.count(), 0);
    delete network;
}

} // namespace
