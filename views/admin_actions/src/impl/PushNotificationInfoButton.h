#pragma once

#include "widgets/info_button/InfoButton.h"

namespace admin_actions_impl {

// What push notifications are and how they travel.
class PushNotificationInfoButton : public InfoButton
{
    Q_OBJECT

public:
    explicit PushNotificationInfoButton(QWidget *parent);
};

} // namespace admin_actions_impl
