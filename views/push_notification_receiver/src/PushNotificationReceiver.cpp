/*
 * Ties the abstract receiver to its desktop implementation, one instance for the whole
 * application.
 */
#include "PushNotificationReceiver.h"

#include "impl/PushNotificationReceiverImpl.h"
#include "misc/ApplicationOwnedInstance.h"

PushNotificationReceiver *PushNotificationReceiver::global()
{
    return applicationOwnedInstance<push_notification_receiver_impl::PushNotificationReceiverImpl>();
}
