/*
 * Keeps the visited places, oldest first, and a position that moves through them. Pushing appends
 * without touching the position, unless the size limit drops entries at the front; moving changes
 * the position and asks receivers through modelEvent to navigate to it. At rest both indexes are
 * -1, which stands for a place past the newest entry. Engine events about deleted rooms and
 * messages remove entries through removeAt, which keeps the indexes on the entries they meant.
 */
#include "NavigationHistory.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"

NavigationHistory::NavigationHistory(Model *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(m_model->engine(), &Engine::engineEvent, this, &NavigationHistory::onEngineEvent);
}

NavigationHistory::~NavigationHistory()
{
    clear();
}

const NavigationHistoryRoomEntry &NavigationHistory::entryAt(int index) const
{
    static const NavigationHistoryRoomEntry nullEntry;
    if (index < 0 || index >= m_entries.size())
        return nullEntry;
    return m_entries.at(index);
}

bool NavigationHistory::canMoveBack() const
{
    // The index at rest, -1, passes this test, so back is possible from rest whenever there are
    // entries.
    return !m_entries.isEmpty() && m_currentIndex != 0;
}

bool NavigationHistory::canMoveForward() const
{
    return !m_entries.isEmpty() && !currentEntry().isNull() && m_currentIndex != size() - 1;
}

void NavigationHistory::moveBack()
{
    if (!canMoveBack())
        return;
    m_previousIndex = m_currentIndex;
    // With three entries, steps back from rest go to index 2, then 1, then 0, where canMoveBack
    // stops them.
    m_currentIndex = currentEntry().isNull() ? size() - 1 : m_currentIndex - 1;
    emitChanged(true);
}

void NavigationHistory::moveForward()
{
    if (!canMoveForward())
        return;
    m_previousIndex = m_currentIndex;
    ++m_currentIndex;
    emitChanged(true);
    // Reaching the newest entry returns to rest, but only after the signal, so that directly
    // called receivers still read that entry through currentEntry().
    if (m_currentIndex == size() - 1) {
        m_previousIndex = -1;
        m_currentIndex = -1;
    }
}

void NavigationHistory::reset()
{
    if (m_previousIndex == -1 && m_currentIndex == -1)
        return;
    m_previousIndex = -1;
    m_currentIndex = -1;
    emitChanged(true);
}

void NavigationHistory::clear()
{
    m_previousIndex = -1;
    m_currentIndex = -1;
    m_entries.clear();
    emitChanged(true);
}

void NavigationHistory::push(const NavigationHistoryRoomEntry &entry)
{
    m_entries.append(entry);
    // When an eleventh entry arrives, index 0 goes and a current index of 4 becomes 3. If index 0
    // was the current one, removeAt also announces the return to rest.
    while (m_entries.size() > MaxSize)
        removeAt(0);
    emitChanged(false);
}

void NavigationHistory::replace(int index, const NavigationHistoryRoomEntry &entry)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries[index] = entry;
}

void NavigationHistory::removeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    if (index == m_currentIndex) {
        m_previousIndex = -1;
        m_currentIndex = -1;
        emitChanged(true);
        return;
    }
    // The previous position forgets an entry that is gone.
    if (index == m_previousIndex)
        m_previousIndex = -1;
    else if (m_previousIndex > index)
        --m_previousIndex;
    if (m_currentIndex > index)
        --m_currentIndex;
}

void NavigationHistory::pop(int count)
{
    for (int i = 0; i < count && !m_entries.isEmpty(); ++i)
        removeAt(size() - 1);
}

void NavigationHistory::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::RoomDeleted)
        handle(static_cast<const RoomDeletedEngineEvent &>(event));
    else if (event.type() == EngineEventType::TextMessageDeleted)
        handle(static_cast<const TextMessageDeletedEngineEvent &>(event));
}

void NavigationHistory::handle(const RoomDeletedEngineEvent &event)
{
    for (int i = 0; i < m_entries.size();) {
        // The index stays put after a removal because the next entry has moved into it.
        if (m_entries.at(i).roomId() == event.roomId())
            removeAt(i);
        else
            ++i;
    }
}

void NavigationHistory::handle(const TextMessageDeletedEngineEvent &event)
{
    const TextMessage &deleted = event.deletedTextMessage();
    for (int i = 0; i < m_entries.size();) {
        const NavigationHistoryRoomEntry &entry = m_entries.at(i);
        // Both ids must match. The reference points into the list, so it must not be read after
        // removeAt.
        if (entry.textMessageId() == deleted.textMessageId()
            && entry.parentTextMessageId() == deleted.parentTextMessageId())
            removeAt(i);
        else
            ++i;
    }
}

void NavigationHistory::emitChanged(bool navigateToCurrentEntry)
{
    emit modelEvent(NavigationHistoryChangedModelEvent(navigateToCurrentEntry));
}
