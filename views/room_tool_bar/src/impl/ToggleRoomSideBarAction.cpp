/*
 * Drives the button that shows or hides a room's side bar. refresh() picks the icon and text, and
 * onTriggered() acts on a click; both first look for a carousel above the action. With one, the
 * action only asks for a page by signal; without one, it flips a preference stored in the profile,
 * which refresh() reads back.
 */
#include "impl/ToggleRoomSideBarAction.h"

#include "Engine.h"
#include "Model.h"
#include "ViewContext.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "impl/Msg.h"
#include "impl/Resources.h"
#include "permission_watchers/PermissionStateWatchers.h"
#include "widgets/carousel/CarouselWidget.h"

namespace room_tool_bar_impl {

namespace {

// Walks QObject parents, so the action finds the carousel through the tool bar that is its parent.
CarouselWidget *findCarouselAncestor(const QObject *object)
{
    for (QObject *o = object ? object->parent() : nullptr; o; o = o->parent())
        if (auto *carousel = qobject_cast<CarouselWidget *>(o))
            return carousel;
    return nullptr;
}

} // namespace

ToggleRoomSideBarAction::ToggleRoomSideBarAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(viewContext, parent)
    , m_roomId(roomId)
{
    Model *model = viewContext->model();
    setPermissionWatcher(new UiCanSeeRoomSidebarPermissionWatcher(roomId, model->myUserId(), model->engine(), this));
    refresh();
}

void ToggleRoomSideBarAction::refresh()
{
    InteractiveAction::refresh();
    const Resources *resources = Resources::global();
    if (findCarouselAncestor(this)) {
        setSvgIcon(resources->showRoomSidebar);
        setText(Msg::room_sidebar());
        return;
    }
    const bool visible =
        MainWidgetUiConfig::getFrom(viewContext()->profile()).roomWidgetPrefs(m_roomId).m_isRoomSideBarVisible;
    // Icon and text name what a click will do, not the present state: a visible side bar offers
    // "Hide".
    setSvgIcon(visible ? resources->hideRoomSidebar : resources->showRoomSidebar);
    setText(visible ? Msg::hide_room_sidebar() : Msg::show_room_sidebar());
}

void ToggleRoomSideBarAction::onTriggered()
{
    if (CarouselWidget *carousel = findCarouselAncestor(this)) {
        emit sideBarPageRequested(carousel);
        return;
    }
    // Read anew before the change, so that saving keeps the other stored preferences.
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(viewContext()->profile());
    RoomWidgetPrefs prefs = config.roomWidgetPrefs(m_roomId);
    prefs.m_isRoomSideBarVisible = !prefs.m_isRoomSideBarVisible;
    config.setRoomWidgetPrefs(prefs);
    config.saveTo(viewContext()->profile());
    refresh();
}

} // namespace room_tool_bar_impl
