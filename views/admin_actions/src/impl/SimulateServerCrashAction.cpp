/*
 * Lets an administrator crash the server on purpose, in two steps. Triggering the action only
 * opens a menu with an explanation; the request is sent when one of its two entries is chosen.
 * Both entries end in sendServerCrashRequest and differ only in the thread type they pass.
 */
#include "impl/SimulateServerCrashAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "Network.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "widgets/mmenu/MMenu.h"

namespace admin_actions_impl {

namespace csp = client_server_protocol;

SimulateServerCrashAction::SimulateServerCrashAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::flame(), Msg::simulateServerCrash(), viewContext, parent)
{
    setObjectName(QStringLiteral("simulateServerCrashAction"));
    grantToActiveAdministrators(this);
}

void SimulateServerCrashAction::onTriggered()
{
    // A new menu is built on each trigger. Closing it without choosing an entry sends nothing.
    auto *menu = new MMenu(viewContext()->parentForPopupBox());
    menu->setObjectName(QStringLiteral("simulateServerCrashMenu"));
    menu->addTitle(text());
    menu->addText(Msg::simulatingCrashText());
    MAction *inMain = menu->addAction(Glyphs::flame(), Msg::simulateCrashInMainThread());
    // The slots belong to the action, not to the menu, so they take no arguments and each one
    // fixes its thread type.
    connect(inMain, &QAction::triggered, this, &SimulateServerCrashAction::sendServerCrashRequestInMainThread);
    MAction *inWorker = menu->addAction(Glyphs::flame(), Msg::simulateCrashInWorkerThread());
    connect(inWorker, &QAction::triggered, this, &SimulateServerCrashAction::sendServerCrashRequestInWorkerThread);
    menu->popup();
}

// The returned watcher is ignored, so nothing here waits for an answer to the request.
void SimulateServerCrashAction::sendServerCrashRequest(csp::SimulateServerCrashRequest::CrashThreadType type)
{
    viewContext()->network()->sendUserTriggeredRequest(csp::SimulateServerCrashRequest(csp::Request::nextRequestId(), type),
                                                       this);
}

void SimulateServerCrashAction::sendServerCrashRequestInMainThread()
{
    sendServerCrashRequest(csp::SimulateServerCrashRequest::MainThread);
}

void SimulateServerCrashAction::sendServerCrashRequestInWorkerThread()
{
    sendServerCrashRequest(csp::SimulateServerCrashRequest::WorkerThread);
}

} // namespace admin_actions_impl
