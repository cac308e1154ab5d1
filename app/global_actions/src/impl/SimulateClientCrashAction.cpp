/*
 * Offers two crash entries in a menu and passes the chosen one to ExecutionMonitor. Triggering
 * this action only opens the menu; nothing crashes until an entry is chosen.
 */
#include "impl/SimulateClientCrashAction.h"

#include "ExecutionMonitor.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "widgets/mmenu/MMenu.h"
#include "widgets/window/WidgetUtil.h"

namespace global_actions_impl {

SimulateClientCrashAction::SimulateClientCrashAction(QObject *parent)
    : MAction(Glyphs::flame(), Msg::simulate_client_crash(), parent)
{
    connect(this, &QAction::triggered, this, &SimulateClientCrashAction::onTriggered);
}

void SimulateClientCrashAction::onTriggered()
{
    auto *menu = new MMenu(WidgetUtil::findWindow(this));
    menu->addTitle(text());
    menu->addText(Msg::crash_simulation_text());
    auto *mainThread = new MAction(Glyphs::flame(), Msg::simulate_crash_in_main_thread(), menu);
    // The handler is static and has no receiver object, so it runs directly in the thread that
    // emits the signal. That is the GUI thread, the one meant to crash here.
    connect(mainThread, &QAction::triggered, &SimulateClientCrashAction::simulateCrashInMainThread);
    menu->addAction(mainThread);
    auto *workerThread = new MAction(Glyphs::flame(), Msg::simulate_crash_in_worker_thread(), menu);
    connect(workerThread, &QAction::triggered, &SimulateClientCrashAction::simulateCrashInWorkerThread);
    menu->addAction(workerThread);
    menu->popup();
}

void SimulateClientCrashAction::simulateCrashInMainThread()
{
    ExecutionMonitor::simulateCrashInCurrentThread();
}

// Also called in the GUI thread, but the crash is left to a new thread.
void SimulateClientCrashAction::simulateCrashInWorkerThread()
{
    ExecutionMonitor::simulateCrashInNewThread();
}

} // namespace global_actions_impl
