#pragma once

#include "widgets/button/MAction.h"

class GlobalActionsNeeds;
class QMainWindow;

namespace global_actions_impl {

// "Clear Local Storage": after a confirmation, closes the main window and restarts the
// application with "--clear-cache", which empties the cache folder before starting.
class ClearLocalStorageAction : public MAction
{
    Q_OBJECT

public:
    ClearLocalStorageAction(QMainWindow *mainWindow, GlobalActionsNeeds *needs, QObject *parent);

    void onTriggered();

private:
    void restartDetached();

    QMainWindow *m_mainWindow;
    GlobalActionsNeeds *m_needs;
};

} // namespace global_actions_impl
