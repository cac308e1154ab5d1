/*
 * Runs one phrase through a queue of rooms, a room at a time, and keeps one current hit across
 * them. A request resets the rooms, fills the queue and starts the first room; a model event that
 * reports a finished room starts the next. m_currentRoomId names the room that holds the current
 * hit, while the index inside that room is kept by the room's own search. A null m_searchPhrase
 * means that no search is active, and a room id of -1 means that there is no current hit.
 */
#include "impl/SearchHelper.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "impl/SearchUtils.h"
#include "room_selector/RoomSelector.h"
#include "search/TextMessageSearch.h"

#include <algorithm>

namespace search_view_kit_impl {

SearchHelper::SearchHelper(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    // Queued connections can carry a FlatSet argument, as requestSearch takes, only once its type
    // is registered.
    qRegisterMetaType<FlatSet<qint64>>();
    connect(viewContext, &ViewContext::showRoomWidgetRequested, this, &SearchHelper::onShowRoomWidgetRequested);
    connect(viewContext->model(), &Model::modelEvent, this, &SearchHelper::onModelEvent);
    // The rooms go with the view context; a helper that outlives it resets nothing.
    connect(viewContext, &ViewContext::aboutToBeDestroyed, this, [this] { m_isViewContextGone = true; });
}

SearchHelper::~SearchHelper()
{
    if (m_isViewContextGone)
        return;
    // reset() changes the rooms' searches, so the connections go first; otherwise events raised by
    // it could reach this half-destroyed object.
    disconnect(m_viewContext, nullptr, this, nullptr);
    disconnect(m_viewContext->model(), nullptr, this, nullptr);
    reset();
}

// The lookup is repeated on each use; no pointer to a room's search is kept in a field.
TextMessageSearch *SearchHelper::searchOf(qint64 roomId) const
{
    return m_viewContext->model()->roomPool()->getOrCreateCRoom(roomId)->textMessageSearch();
}

QList<qint64> SearchHelper::roomListOrder() const
{
    return RoomSelector(m_viewContext->model()).mySortedByLastTextMessageCreationTimeRoomsByRoomSection().roomIds();
}

void SearchHelper::reset()
{
    m_searchPhrase = QString();
    m_roomQueue.clear();
    m_isSearching = false;
    m_currentRoomId = -1;
    RoomPool *pool = m_viewContext->model()->roomPool();
    pool->setRoomsSearchPhrase(QString());
    for (CRoom *room : pool->cRooms())
        room->textMessageSearch()->reset();
}

void SearchHelper::requestSearch(const QString &phrase, bool isSpecifiedRooms, const FlatSet<qint64> &roomIds)
{
    // The previous phrase must not leave hits or queued rooms behind, so even an empty request
    // starts from a full reset.
    reset();
    if (phrase.isEmpty()) {
        emit searchResultsChanged();
        return;
    }
    m_searchPhrase = phrase;
    // With isSpecifiedRooms set, an empty roomIds searches nothing; it does not fall back to all
    // rooms.
    if (isSpecifiedRooms) {
        for (qint64 roomId : roomIds)
            m_roomQueue.append(roomId);
    } else {
        m_roomQueue = roomListOrder();
    }
    m_viewContext->model()->roomPool()->setRoomsSearchPhrase(phrase);
    searchNextRoom();
    emit searchResultsChanged();
}

void SearchHelper::searchNextRoom()
{
    // A room whose search ends while its options are set (signals blocked) announces
    // nothing; the next room is started here then, so the queue never stalls. Events of
    // the index set meanwhile start no room of their own.
    const bool wasStarting = std::exchange(m_isStartingRooms, true);
    if (wasStarting)
        return;
    // The loop goes on only while rooms finish at once. The first room still searching ends it,
    // and onModelEvent resumes with the rest of the queue when that room is done.
    while (!m_roomQueue.isEmpty()) {
        m_isSearching = true;
        TextMessageSearch *search = searchOf(m_roomQueue.takeFirst());
        {
            const QSignalBlocker blocker(search);
            search->setSearchOptions(TextMessageSearchCriteria(m_searchPhrase, false),
                                     TextMessageSearchEntityTypes({TextMessageSearchEntityType::TextMessageContent,
                                                                   TextMessageSearchEntityType::AttachmentFileName,
                                                                   TextMessageSearchEntityType::TextMessageId}));
        }
        if (search->isSearching()) {
            m_isStartingRooms = false;
            return;
        }
        takeFirstHitOf(search);
    }
    m_isSearching = false;
    m_isStartingRooms = false;
}

// Only the first room with hits gets past the check, since m_currentRoomId is set from then on. It
// is set before the index changes, so a call that comes back in through an event stops there.
// Outside the Single scheme the hit is shown only if no room is left in the queue; otherwise it is
// merely marked as current.
void SearchHelper::takeFirstHitOf(TextMessageSearch *search)
{
    if (m_currentRoomId != -1 || search->searchResultsCount() == 0 || m_searchPhrase.isNull())
        return;
    m_currentRoomId = search->roomId();
    search->setCurrentSearchResultIndex(0);
    if (m_viewContext->uiSchemeType() == UiSchemeType::Single || m_roomQueue.isEmpty())
        showCurrentSearchResult();
}

void SearchHelper::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::TextMessageSearchChanged)
        return;
    const qint64 roomId = static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId();
    TextMessageSearch *search = searchOf(roomId);
    // The hit is taken before the next room starts, so a room earlier in the queue wins over later
    // ones.
    takeFirstHitOf(search);
    if (!search->isSearching())
        searchNextRoom();
    emit searchResultsChanged();
}

// Moves the current hit to the first hit of a room that is being opened. Requests that already
// name a message to scroll to are left alone, as are rooms without hits. Opening the room that
// already holds the current hit shows that hit again, except in the Single scheme.
void SearchHelper::onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec)
{
    if (m_searchPhrase.isNull() || spec.m_textMessageIdToScrollTo != -1)
        return;
    if (spec.m_roomId != m_currentRoomId) {
        TextMessageSearch *search = searchOf(spec.m_roomId);
        if (search->searchResultsCount() == 0)
            return;
        const qint64 previous = m_currentRoomId;
        m_currentRoomId = spec.m_roomId;
        // One room at a time has a current index, so the old room's goes back to -1.
        if (previous != -1)
            searchOf(previous)->setCurrentSearchResultIndex(-1);
        search->setCurrentSearchResultIndex(0);
        showCurrentSearchResult();
        emit searchResultsChanged();
    } else if (m_viewContext->uiSchemeType() != UiSchemeType::Single) {
        showCurrentSearchResult();
    }
}

// With the list 5, 7, 9 and current room 7, before becomes 5 and after becomes 9; the current room
// is in neither. Each pass takes one room off after and the loop stops once the current room is no
// longer in it.
bool SearchHelper::splitRoomOrder(QList<qint64> *before, QList<qint64> *after) const
{
    *after = roomListOrder();
    before->clear();
    if (after->isEmpty())
        return false;
    while (!after->isEmpty()) {
        const qint64 roomId = after->takeFirst();
        if (roomId != m_currentRoomId)
            before->append(roomId);
        if (after->isEmpty() || !after->contains(m_currentRoomId))
            break;
    }
    return true;
}

qint64 SearchHelper::findFirstNotEmpty(const QList<qint64> &roomIds) const
{
    for (qint64 roomId : roomIds) {
        if (searchOf(roomId)->searchResultsCount() > 0)
            return roomId;
    }
    return -1;
}

// Steps to a higher index within the room, and past the room's last hit to index 0 of another room
// with hits, looking behind the current room first and then wrapping to the top of the list. With
// hits 0 to 2 and no other room with hits, the step from 2 goes back to 0.
void SearchHelper::findPrev()
{
    if (m_currentRoomId == -1)
        return;
    TextMessageSearch *current = searchOf(m_currentRoomId);
    const qint64 index = current->currentSearchResultIndex();
    if (index + 1 < current->searchResultsCount()) {
        current->setCurrentSearchResultIndex(index + 1);
    } else {
        QList<qint64> before;
        QList<qint64> after;
        if (!splitRoomOrder(&before, &after))
            return;
        qint64 target = findFirstNotEmpty(after);
        if (target == -1)
            target = findFirstNotEmpty(before);
        if (target == -1 || target == m_currentRoomId) {
            current->setCurrentSearchResultIndex(0);
        } else {
            const qint64 previous = m_currentRoomId;
            m_currentRoomId = target;
            searchOf(previous)->setCurrentSearchResultIndex(-1);
            searchOf(target)->setCurrentSearchResultIndex(0);
        }
    }
    showCurrentSearchResult();
    emit searchResultsChanged();
}

// The mirror of findPrev: indexes go down, rooms are walked backwards, and a new room is entered
// at its last hit. Both lists are reversed so that the nearest room comes first: with 3, 5 ahead
// of the current room, 5 is tried before 3.
void SearchHelper::findNext()
{
    if (m_currentRoomId == -1)
        return;
    TextMessageSearch *current = searchOf(m_currentRoomId);
    const qint64 index = current->currentSearchResultIndex();
    if (index - 1 >= 0) {
        current->setCurrentSearchResultIndex(index - 1);
    } else {
        QList<qint64> before;
        QList<qint64> after;
        if (!splitRoomOrder(&before, &after))
            return;
        std::reverse(before.begin(), before.end());
        std::reverse(after.begin(), after.end());
        qint64 target = findFirstNotEmpty(before);
        if (target == -1)
            target = findFirstNotEmpty(after);
        // No other room has hits, so the step wraps within the same room; with 4 hits it goes from
        // index 0 to 3.
        if (target == -1)
            target = m_currentRoomId;
        const qint64 previous = m_currentRoomId;
        m_currentRoomId = target;
        if (target != previous)
            searchOf(previous)->setCurrentSearchResultIndex(-1);
        TextMessageSearch *targetSearch = searchOf(target);
        targetSearch->setCurrentSearchResultIndex(targetSearch->searchResultsCount() - 1);
    }
    showCurrentSearchResult();
    emit searchResultsChanged();
}

int SearchHelper::searchResultsCount() const
{
    qint64 count = 0;
    for (const CRoom *room : m_viewContext->model()->roomPool()->cRooms())
        count += room->textMessageSearch()->searchResultsCount();
    return int(count);
}

// Turns the room's own index into one across the rooms by adding the hits of the rooms listed
// before it. With 3 hits in the first room and index 1 in the second, the result is 3 + 1 = 4. It
// is -1 without a current hit or when the current room is not in the list.
int SearchHelper::currentSearchResultIndex() const
{
    if (m_currentRoomId == -1)
        return -1;
    qint64 index = 0;
    for (qint64 roomId : roomListOrder()) {
        const TextMessageSearch *search = searchOf(roomId);
        if (roomId == m_currentRoomId)
            return int(index + search->currentSearchResultIndex());
        index += search->searchResultsCount();
    }
    return -1;
}

void SearchHelper::showCurrentSearchResult()
{
    if (m_currentRoomId != -1)
        SearchUtils::showCurrentSearchResult(m_viewContext, m_currentRoomId);
}

} // namespace search_view_kit_impl
