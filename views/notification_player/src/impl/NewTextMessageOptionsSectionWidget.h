#pragma once

#include "impl/EventOptionsSectionWidget.h"

namespace notification_player_impl {

// What a new text message (or attachment) does: its sound, and per status sound and
// notification.
class NewTextMessageOptionsSectionWidget : public EventOptionsSectionWidget
{
    Q_OBJECT

public:
    explicit NewTextMessageOptionsSectionWidget(QWidget *parent);
};

} // namespace notification_player_impl
