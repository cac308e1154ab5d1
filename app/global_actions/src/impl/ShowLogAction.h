#pragma once

#include "widgets/button/MAction.h"

namespace global_actions_impl {

// "Application Log": the log viewer in a tool window of its own; one at a time.
class ShowLogAction : public MAction
{
    Q_OBJECT

public:
    ShowLogAction(QWidget *window, QObject *parent);

private:
    void onTriggered();

    QWidget *m_window;
};

} // namespace global_actions_impl
