#pragma once

#include "widgets/button/MAction.h"

class AppContext;
class QMainWindow;

namespace global_actions_impl {

// "Application Profiles": the profiles dialog, one at a time; in a tool window of its own
// only in the split view mode.
class ShowApplicationProfilesAction : public MAction
{
    Q_OBJECT

public:
    ShowApplicationProfilesAction(AppContext *appContext, QMainWindow *mainWindow, QObject *parent);

private:
    void onTriggered();

    AppContext *m_appContext;
    QMainWindow *m_mainWindow;
};

} // namespace global_actions_impl
