#pragma once

#include "NavigationHistoryRoomEntry.h"

#include <QList>
#include <QObject>

class EngineEvent;
class Model;
class ModelEvent;
class RoomDeletedEngineEvent;
class TextMessageDeletedEngineEvent;

// Back and forward between the rooms and discussions the main window showed: at most ten
// entries, a previous and a current position (both -1 at rest). Every read is
// bounds-checked; entries of deleted rooms and anchor messages are dropped.
class NavigationHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxSize = 10;

    NavigationHistory(Model *model, QObject *parent);
    ~NavigationHistory() override;

    // The entry at the position, or the null entry.
    const NavigationHistoryRoomEntry &previousEntry() const { return entryAt(m_previousIndex); }
    const NavigationHistoryRoomEntry &currentEntry() const { return entryAt(m_currentIndex); }
    const NavigationHistoryRoomEntry &entryAt(int index) const;
    int size() const { return int(m_entries.size()); }
    int previousIndex() const { return m_previousIndex; }
    int currentIndex() const { return m_currentIndex; }

    bool canMoveBack() const;
    bool canMoveForward() const;
    void moveBack();
    void moveForward();
    void reset();
    void clear();
    void push(const NavigationHistoryRoomEntry &entry);
    // An index outside the list changes nothing.
    void replace(int index, const NavigationHistoryRoomEntry &entry);
    void removeAt(int index);
    void pop(int count);

signals:
    void modelEvent(const ModelEvent &event);

public slots:
    void onEngineEvent(const EngineEvent &event);
    void handle(const RoomDeletedEngineEvent &event);
    void handle(const TextMessageDeletedEngineEvent &event);

private:
    void emitChanged(bool navigateToCurrentEntry);

    Model *m_model;
    QList<NavigationHistoryRoomEntry> m_entries;
    int m_previousIndex = -1;
    int m_currentIndex = -1;
};
