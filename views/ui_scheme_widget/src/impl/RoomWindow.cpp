/*
 * Wraps one room widget in a parentless window and ties it to the main widget, the room's display
 * name and the profile's stored window preferences. Closing destroys the window, and its holder
 * learns of this from the destroyed signal.
 */
#include "impl/RoomWindow.h"

#include "Model.h"
#include "RoomWatchers.h"
#include "RoomWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/common/WindowShowHideRepeater.h"
#include "widgets/window/WidgetUiPrefsKeeper.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace ui_scheme_widget_impl {

RoomWindow::RoomWindow(qint64 roomId, ViewContext *viewContext)
    : QWidget(nullptr, Qt::Window)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_roomWidget(RoomWidget::createImpl(roomId, viewContext, this))
{
    QWidget *mainWidget = viewContext->mainWidget();
    // Without a main widget the window follows neither palette nor visibility.
    if (mainWidget) {
        // The profile's colours, and the main window's showing and hiding.
        new MPaletteWatcher(MPalette::instance(mainWidget), this);
        WindowShowHideRepeater::instance(mainWidget->window())->addSlaveWindow(this);
    }
    setObjectName(QString::number(roomId));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusProxy(m_roomWidget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_roomWidget);
    // The signal below tells of later changes, so the first title is set here.
    onRoomDisplayNameModelUpdated();
    connect(RoomDisplayNameWatcher::instance(roomId, viewContext->model()), &RoomDisplayNameWatcher::changed, this,
            &RoomWindow::onRoomDisplayNameModelUpdated);
    // The id is part of the key: room 12 uses RoomWindow12.
    new WidgetUiPrefsKeeper(viewContext->profile()->profileName(), QStringLiteral("RoomWindow") + QString::number(roomId),
                            QSize(640, 480), QSize(320, 200), this);
}

void RoomWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        // With WA_DeleteOnClose the deletion comes later, from the event loop, so this handler
        // still returns into a live object.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RoomWindow::onRoomDisplayNameModelUpdated()
{
    setWindowTitle(m_viewContext->model()->roomDisplayName(m_roomId));
}

} // namespace ui_scheme_widget_impl
