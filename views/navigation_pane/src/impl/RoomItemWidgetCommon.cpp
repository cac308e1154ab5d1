/*
 * Answers the questions about a room that decide how its item looks, and sets up its mouse
 * handling. The functions keep no state: each call reads the room pool or the profile through the
 * view context, so callers must ask again after a change. The background builds on the
 * current-room test and on the colour from RoomItemUtil.
 */
#include "impl/RoomItemWidgetCommon.h"

#include "Model.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "color/ColorUtil.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "impl/RoomItemUtil.h"
#include "intercom/IntercomState.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QWidget>

namespace navigation_pane_impl {

bool isRoomsSearchActive(const ViewContext *viewContext)
{
    return !viewContext->model()->roomPool()->roomsSearchPhrase().isEmpty();
}

bool isCurrentRoomHighlighted(qint64 roomId, const ViewContext *viewContext)
{
    // Under any other scheme no room is highlighted, even if its id is the stored current one.
    return viewContext->uiSchemeType() == UiSchemeType::Single
        && MainWidgetUiConfig::getFrom(viewContext->profile()).m_currentRoomId == roomId;
}

bool isRoomIntercomActive(qint64 roomId, const ViewContext *viewContext)
{
    return viewContext->model()->roomPool()->getOrCreateCRoom(roomId)->roomIntercomSummary().isActive();
}

QColor roomItemBackground(qint64 roomId, const ViewContext *viewContext, const QWidget *widget)
{
    QColor color = isCurrentRoomHighlighted(roomId, viewContext)
                       ? MPalette::instance(widget)->qpalette().color(QPalette::Highlight)
                       : QColor(Qt::transparent);
    Model *model = viewContext->model();
    QColor tint =
        RoomItemUtil::indicatorColor(model->roomPool()->getOrCreateCRoom(roomId)->roomIntercomSummary(), model->myUserId());
    // An invalid colour means no tint, and the base colour is returned unchanged. A valid one is
    // made weak, 50 of 255, so that the highlight below stays visible.
    if (tint.isValid()) {
        tint.setAlpha(50);
        color = ColorUtil::combineColors(color, tint);
    }
    return color;
}

MouseClickWatcher *createRoomItemClickWatcher(QWidget *target)
{
    auto *watcher = new MouseClickWatcher(target);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    // The view mode is read once, when the watcher is made; a later change of mode does not alter
    // this watcher.
    watcher->setLeftMouseButtonClickOnPressEnabled(
        GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode != ViewMode::Split);
    return watcher;
}

} // namespace navigation_pane_impl
