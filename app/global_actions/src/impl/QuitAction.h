#pragma once

#include "widgets/button/MAction.h"

namespace global_actions_impl {

// "Quit the application": deletes the main window, which ends the application.
class QuitAction : public MAction
{
    Q_OBJECT

public:
    QuitAction(QWidget *window, QObject *parent);

private:
    QWidget *m_window;
};

} // namespace global_actions_impl
