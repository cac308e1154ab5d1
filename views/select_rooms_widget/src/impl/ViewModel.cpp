/*
 * Keeps the rooms a picker offers, computed from the engine by type, exclusion and sort order,
 * together with the selection and search phrase held in m_selection. Changes of type or exclusion
 * and engine events lead to refreshRoomIdsToSelect(), which replaces the offered list and then
 * fits the selection to it. Setters return silently when nothing changes, which also stops signal
 * loops with the views. The search phrase doesn't narrow the offered list; views filter with
 * matches().
 */
#include "impl/ViewModel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomSet.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"

#include <QHash>

#include <algorithm>

namespace select_rooms_widget_impl {

namespace {

// Qt 6.4 compares two empty lists of which one never allocated through memcmp on a null
// pointer; equal sizes of nothing are equal without asking it.
bool sameList(const QList<qint64> &a, const QList<qint64> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

} // namespace

ViewModel::ViewModel(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_roomTypes(RoomType::all())
{
    connect(m_viewContext->model()->engine(), &Engine::engineEvent, this, &ViewModel::onEngineEvent);
    // Runs with no listener connected yet, so views have to read the first list themselves.
    refreshRoomIdsToSelect();
}

void ViewModel::setSearchPhrase(const QString &phrase)
{
    if (m_selection.setSearchPhrase(phrase))
        emit searchPhraseChanged();
}

void ViewModel::setRoomTypes(const FlatSet<RoomType> &roomTypes)
{
    if (roomTypes == m_roomTypes)
        return;
    m_roomTypes = roomTypes;
    refreshRoomIdsToSelect();
}

void ViewModel::setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds)
{
    if (roomIds == m_roomsExcludedFromSelection)
        return;
    m_roomsExcludedFromSelection = roomIds;
    refreshRoomIdsToSelect();
}

void ViewModel::setRoomsSelected(const FlatSet<qint64> &roomIds)
{
    if (m_selection.setSelectedIds(roomIds))
        emit selectedRoomIdsChanged(m_selection.selectedIds());
}

void ViewModel::setRoomSelected(qint64 roomId, bool selected)
{
    if (m_selection.setSelected(roomId, selected))
        emit selectedRoomIdsChanged(m_selection.selectedIds());
}

void ViewModel::setRoomsSortOrder(RoomsSortOrder order)
{
    if (order == m_roomsSortOrder)
        return;
    m_roomsSortOrder = order;
    // The rooms stay the same and only their order changes, so the engine isn't asked for the list
    // again and the selection isn't touched.
    QList<qint64> ids = m_selection.offeredIds();
    sortRoomIdsToSelect(&ids);
    m_selection.setOfferedIds(ids);
    emit roomIdsToSelectChanged();
}

void ViewModel::sortRoomIdsToSelect(QList<qint64> *roomIds) const
{
    Engine *engine = m_viewContext->model()->engine();
    switch (m_roomsSortOrder) {
    case SelectRoomsWidget::ByLastMessageTime: {
        // Each key is asked of the engine once per sort.
        QHash<qint64, qint64> keys;
        const auto key = [&](qint64 roomId) {
            auto it = keys.constFind(roomId);
            if (it != keys.cend())
                return it.value();
            const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
            // A room the engine doesn't find keeps the key 0, which puts it behind the dated ones.
            qint64 value = 0;
            if (!room.isNull()) {
                // The creation time is the lower bound: a room created at 2:00 with a last message
                // from 13:00 gets 13:00, one without messages stays at 2:00.
                value = room.createdUtcMillis();
                const TextMessage last = engine->textMessageEngine()->lastTopLevelTextMessageInRoom(roomId);
                if (!last.isNull())
                    value = std::max(value, last.createdUtcMillis());
            }
            keys.insert(roomId, value);
            return value;
        };
        std::sort(roomIds->begin(), roomIds->end(), [&](qint64 a, qint64 b) {
            const qint64 ka = key(a);
            const qint64 kb = key(b);
            // Newest first; the id breaks ties, as std::sort isn't stable and would otherwise
            // leave equal keys in no fixed order.
            return ka != kb ? ka > kb : a < b;
        });
        break;
    }
    case SelectRoomsWidget::ByName: {
        QHash<qint64, QString> names;
        const Model *model = m_viewContext->model();
        const auto name = [&](qint64 roomId) -> const QString & {
            auto it = names.constFind(roomId);
            if (it == names.cend())
                it = names.insert(roomId, model->roomDisplayName(roomId));
            return it.value();
        };
        std::sort(roomIds->begin(), roomIds->end(), [&](qint64 a, qint64 b) {
            const int order = QString::compare(name(a), name(b), Qt::CaseSensitive);
            return order != 0 ? order < 0 : a < b;
        });
        break;
    }
    default:
        std::sort(roomIds->begin(), roomIds->end());
        break;
    }
}

void ViewModel::refreshRoomIdsToSelect()
{
    RoomSet rooms = m_viewContext->model()->engine()->roomEngine()->allRooms();
    if (m_roomTypes != RoomType::all())
        rooms = rooms.roomsByRoomTypes(m_roomTypes);
    QList<qint64> ids;
    for (const qint64 id : rooms.roomIds()) {
        if (!m_roomsExcludedFromSelection.contains(id))
            ids.append(id);
    }
    sortRoomIdsToSelect(&ids);
    // Order counts here, so the same rooms in a new order still go through; an identical list ends
    // the refresh without a signal.
    if (sameList(ids, m_selection.offeredIds()))
        return;
    m_selection.setOfferedIds(ids);
    emit roomIdsToSelectChanged();
    // Follows setOfferedIds() so that the selection is judged against the new list: with 10, 12
    // and 13 selected, excluding 12 leaves 10 and 13 and emits once.
    if (m_selection.reapplySelection())
        emit selectedRoomIdsChanged(m_selection.selectedIds());
}

void ViewModel::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::RoomCreated: {
        const qint64 roomId = static_cast<const RoomCreatedEngineEvent &>(event).roomId();
        const Room room = m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId);
        // A room of a type not asked for can't enter the list, so the refresh is skipped; an
        // excluded room is left out by the refresh itself.
        if (!room.isNull() && m_roomTypes.contains(room.roomType()))
            refreshRoomIdsToSelect();
        break;
    }
    case EngineEventType::RoomUpdated:
        if (m_selection.isOffered(static_cast<const RoomUpdatedEngineEvent &>(event).roomId()))
            refreshRoomIdsToSelect();
        break;
    case EngineEventType::RoomDeleted:
        // The id still counts as offered here, because m_selection keeps its old list until the
        // refresh.
        if (m_selection.isOffered(static_cast<const RoomDeletedEngineEvent &>(event).roomId()))
            refreshRoomIdsToSelect();
        break;
    // Other events, new messages among them, don't re-sort the list; their effect on the order
    // shows at the next refresh.
    default:
        break;
    }
}

} // namespace select_rooms_widget_impl
