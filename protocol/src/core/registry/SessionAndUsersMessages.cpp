// The message classes of the family "session and users". Registering a class takes two lines:
// include its header below and add X(ClassName) to the list. Keep the list in
// ascending type id order.
#include "core/registry/MessageClass.h"

#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"
#include "push_notifications/SetPushNotificationEncryptionKeyResponse.h"

#define OMBRIX_SESSION_AND_USERS_MESSAGES(X) \
    X(SendNudgeRequest) \
    X(SendNudgeResponse) \
    X(NudgeEvent) \
    X(SetPushNotificationEncryptionKeyRequest) \
    X(SetPushNotificationEncryptionKeyResponse)

OMBRIX_DEFINE_MESSAGE_FAMILY(sessionAndUsers, SessionAndUsers, OMBRIX_SESSION_AND_USERS_MESSAGES)
