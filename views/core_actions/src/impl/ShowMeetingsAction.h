#pragma once

#include "InteractiveAction.h"

namespace core_actions_impl {

// "Meetings": shown while my user may see the meeting board.
class ShowMeetingsAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowMeetingsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace core_actions_impl
