/*
 * Supplies the push notification explanation to the general info button, which does the rest.
 */
#include "impl/PushNotificationInfoButton.h"

#include "impl/Msg.h"

namespace admin_actions_impl {

PushNotificationInfoButton::PushNotificationInfoButton(QWidget *parent) : InfoButton(Msg::pushNotificationInfo(), parent)
{
}

} // namespace admin_actions_impl
