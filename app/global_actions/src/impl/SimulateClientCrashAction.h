#pragma once

#include "widgets/button/MAction.h"

namespace global_actions_impl {

// "Simulate Client Crash": a menu of a crash in the GUI thread or in a new thread, to
// check that a fatal fault is reported and logged.
class SimulateClientCrashAction : public MAction
{
    Q_OBJECT

public:
    explicit SimulateClientCrashAction(QObject *parent);

    static void simulateCrashInMainThread();
    static void simulateCrashInWorkerThread();

private:
    void onTriggered();
};

} // namespace global_actions_impl
