/*
 * Checks that the desktop receiver is a single shared object that yields neither notification nor
 * token, and that registering has no effect.
 */
#include "PushNotificationReceiver.h"

#include "Network.h"

#include "testkit/LoginNeeds.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(PushNotificationReceiverTest, TheDesktopReceiverHasNothingToGive)
{
    PushNotificationReceiver *receiver = PushNotificationReceiver::global();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(PushNotificationReceiver::global(), receiver);
    EXPECT_FALSE(receiver->pushNotification().has_value());
    // An empty id, an ordinary one and 64 bytes that are not valid UTF-8 must all give the same
    // null token.
    for (const QByteArray &serverId : {QByteArray(), QByteArray("server-1"), QByteArray(64, '\xff')}) {
        const QString token = receiver->deviceToken(serverId);
        EXPECT_TRUE(token.isNull());
    }

    QSignalSpy activated(receiver, &PushNotificationReceiver::pushNotificationActivated);
    testkit::LoginNeeds needs;
    Network *network = Network::createImpl(&needs, nullptr);
    receiver->registerForPushNotifications(network);
    receiver->registerForPushNotifications(network);
    // Registering twice and with a null network is allowed.
    receiver->registerForPushNotifications(nullptr);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
    EXPECT_EQ(activated.count(), 0);
    // Created without a parent, so the test deletes it, while the needs object it was given still
    // exists.
    delete network;
}

} // namespace
