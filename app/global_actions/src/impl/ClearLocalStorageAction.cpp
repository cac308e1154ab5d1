/*
 * Asks for confirmation, then deletes the main window and requests the restart only while that
 * window is being destroyed. Control passes from onTriggered() to the box's confirmed signal, then
 * to the window's destroyed signal and restartDetached().
 */
#include "impl/ClearLocalStorageAction.h"

#include "GlobalActionsNeeds.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "internationalization/TrCommon.h"
#include "widgets/mmenu/MConfirmationBox.h"

#include <QGuiApplication>
#include <QMainWindow>

namespace global_actions_impl {

ClearLocalStorageAction::ClearLocalStorageAction(QMainWindow *mainWindow, GlobalActionsNeeds *needs, QObject *parent)
    : MAction(Glyphs::clearDisk(), Msg::clear_local_storage(), parent)
    , m_mainWindow(mainWindow)
    , m_needs(needs)
{
    connect(this, &QAction::triggered, this, &ClearLocalStorageAction::onTriggered);
}

void ClearLocalStorageAction::onTriggered()
{
    const QString title = text() + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName();
    const QString body = Msg::clear_local_storage_body() + QStringLiteral("\r\n\r\n") + TrCommon::areYouSure();
    auto *box = new MConfirmationBox(title, body, m_mainWindow);
    box->setDestructive(true);
    connect(box, &MConfirmationBox::confirmed, this, [this] {
        // The window emits destroyed before it deletes its children, so this action still exists
        // to receive the signal even when it sits below the window.
        connect(m_mainWindow, &QObject::destroyed, this, &ClearLocalStorageAction::restartDetached);
        m_mainWindow->deleteLater();
    });
    box->popup();
}

// Runs during the window's destruction, so it must not use m_mainWindow; m_needs must still be
// alive.
void ClearLocalStorageAction::restartDetached()
{
    m_needs->doSelfRestart({QStringLiteral("--clear-cache")});
}

} // namespace global_actions_impl
