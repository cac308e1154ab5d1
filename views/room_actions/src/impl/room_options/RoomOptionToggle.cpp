/*
 * Serves three settings with one class by taking the text, the getter and the request from a
 * table. The getter feeds refresh, which runs at construction and on each room update; the request
 * feeds onClicked. A change can therefore reach the mark by two paths: the answer to its own
 * request and the room's update.
 */
#include "impl/room_options/RoomOptionToggle.h"

#include "impl/Msg.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "core/Response.h"
#include "entity_watchers/EntityWatchers.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"

#include <QKeyEvent>

#include <memory>

namespace room_actions_impl {

namespace csp = client_server_protocol;

namespace {

// One row per setting: its text, its flag of the room's properties and its request.
struct OptionRow
{
    QString (*text)();
    bool (RoomProperties::*flag)() const;
    std::unique_ptr<csp::Request> (*request)(qint64 roomId, bool value);
};

template<typename Request>
std::unique_ptr<csp::Request> requestOf(qint64 roomId, bool value)
{
    return std::make_unique<Request>(csp::Request::nextRequestId(), roomId, value);
}

// Indexed by RoomOptionToggle::Option, so the rows must keep the enum's order: CanUsersSelfAdd is
// 1 and takes the second row.
const OptionRow Rows[] = {
    {&Msg::autoAddNewUsers, &RoomProperties::autoAddNewUsersToThisRoom,
     &requestOf<csp::SetAutoAddNewUsersToRoomRequest>},
    {&Msg::canUsersSelfAdd, &RoomProperties::canUserSelfAddToThisRoom, &requestOf<csp::SetCanUsersSelfAddToRoomRequest>},
    {&Msg::canUsersSelfRemove, &RoomProperties::canUserSelfRemoveFromThisRoom,
     &requestOf<csp::SetCanUsersSelfRemoveFromRoomRequest>},
};

} // namespace

RoomOptionToggle::RoomOptionToggle(Option option, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MCheckBox(MCheckBox::CheckBox, parent)
    , m_option(option)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
{
    setText(Rows[option].text());
    auto *watcher = new RoomWatcher(roomId, viewContext->model()->engine(), this);
    connect(watcher, &RoomWatcher::roomUpdated, this, &RoomOptionToggle::refresh);
    refresh();
}

void RoomOptionToggle::refresh()
{
    const Room room = m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(m_roomId);
    setChecked((room.properties().*Rows[m_option].flag)());
}

void RoomOptionToggle::onClicked()
{
    // The mark has not moved yet, so a second click before the answer asks for the same value
    // again.
    const bool wanted = !isChecked();
    RequestWatcher *watcher =
        m_viewContext->network()->sendUserTriggeredRequest(*Rows[m_option].request(m_roomId, wanted), this);
    // wanted is captured by value because the slot has returned by then; with this as context, the
    // handler is dropped if the toggle is destroyed first.
    connect(watcher, &RequestWatcher::response, this, [this, wanted](const csp::Response &response) {
        if (!response.error().hasError())
            setChecked(wanted);
    });
}

void RoomOptionToggle::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        MCheckBox::keyPressEvent(event);
        return;
    }
    // Holding Space sends one request; the repeats are accepted without effect.
    if (!event->isAutoRepeat())
        onClicked();
    event->accept();
}

} // namespace room_actions_impl
