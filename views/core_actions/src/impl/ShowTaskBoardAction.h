#pragma once

#include "InteractiveAction.h"

namespace core_actions_impl {

// "Task Board": shown while my user may see the task board.
class ShowTaskBoardAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowTaskBoardAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace core_actions_impl
