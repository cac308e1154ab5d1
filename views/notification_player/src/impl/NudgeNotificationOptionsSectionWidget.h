#pragma once

#include "impl/EventOptionsSectionWidget.h"

namespace notification_player_impl {

// What a nudge does: its sound, and per status sound, notification and window shake.
class NudgeNotificationOptionsSectionWidget : public EventOptionsSectionWidget
{
    Q_OBJECT

public:
    explicit NudgeNotificationOptionsSectionWidget(QWidget *parent);
};

} // namespace notification_player_impl
