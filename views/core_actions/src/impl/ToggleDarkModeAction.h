#pragma once

#include "widgets/button/MAction.h"

class ConfigUpdatedEvent;

namespace core_actions_impl {

// "Dark Mode" or "Light Mode", the mode a trigger switches to; the palette section is
// common to all profiles.
class ToggleDarkModeAction : public MAction
{
    Q_OBJECT

public:
    explicit ToggleDarkModeAction(QObject *parent);

    void onTriggered();

private:
    void adjust();
    void onConfigUpdated(const ConfigUpdatedEvent &event);
};

} // namespace core_actions_impl
