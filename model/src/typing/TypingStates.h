#pragma once

// Who is typing where in one room: my own typing (local, announced every 5 s so that the
// server can pass it on) and other users' typing (remote, renewed by their broadcasts).
// A state ends 15 s after its last renewal, or at once when typing stops.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class CRoom;
class GreenTimer;
class ModelEvent;

class LocalTypingState : public QObject
{
    Q_OBJECT

public:
    static constexpr int SendTypingActiveStatusIntervalMs = 5000;

    LocalTypingState(qint64 userId, qint64 roomId, qint64 editingTextMessageId, qint64 parentTextMessageId);
    ~LocalTypingState() override;

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }

    void resetTimeToLiveTimer(int milliseconds);
    QString toString() const;

    // The timers, for their owner's tests to fire.
    GreenTimer *sendTypingActiveStatusTimer() const { return m_sendTypingActiveStatusTimer; }
    GreenTimer *timeToLiveTimer() const { return m_timeToLiveTimer; }

signals:
    void aboutToBeDestroyed(LocalTypingState *state);
    void modelEvent(const ModelEvent &event);

public slots:
    void emitPositiveTypingStateModelEvent();

private:
    qint64 m_userId;
    qint64 m_roomId;
    qint64 m_editingTextMessageId;
    qint64 m_parentTextMessageId;
    GreenTimer *m_sendTypingActiveStatusTimer;
    GreenTimer *m_timeToLiveTimer;
};

class RemoteTypingState : public QObject
{
    Q_OBJECT

public:
    RemoteTypingState(qint64 userId, qint64 roomId, qint64 editingTextMessageId, qint64 parentTextMessageId);
    ~RemoteTypingState() override;

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }

    void resetTimeToLiveTimer(int milliseconds);
    QString toString() const;

    GreenTimer *timeToLiveTimer() const { return m_ttlTimer; }

signals:
    void modelEvent(const ModelEvent &event);
    void aboutToBeDestroyed(RemoteTypingState *state);

public slots:
    void emitPositiveTypingStateModelEvent();

private:
    qint64 m_userId;
    qint64 m_roomId;
    qint64 m_editingTextMessageId;
    qint64 m_parentTextMessageId;
    GreenTimer *m_ttlTimer;
};

class LocalTypingStates : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeToLiveMs = 15000;

    // The room is also the parent.
    explicit LocalTypingStates(CRoom *room);
    ~LocalTypingStates() override;

    // Called by the room's message editors; parentTextMessageId is 0 outside a discussion.
    void onTypingStateChangedInLocalTextMessageEditor(bool isTyping, qint64 editingTextMessageId,
                                                      qint64 parentTextMessageId);
    LocalTypingState *findTypingState(qint64 userId, qint64 editingTextMessageId, qint64 parentTextMessageId) const;
    LocalTypingState *getOrCreateTypingState(qint64 userId, qint64 editingTextMessageId, qint64 parentTextMessageId);
    void deleteTypingStateIfAny(qint64 userId, qint64 editingTextMessageId, qint64 parentTextMessageId);
    const QList<LocalTypingState *> &typingStates() const { return m_typingStates; }

signals:
    void modelEvent(const ModelEvent &event);

private slots:
    void onTypingStateAboutToBeDestroyed(LocalTypingState *state);

private:
    CRoom *m_room;
    QList<LocalTypingState *> m_typingStates;
};

class RemoteTypingStates : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeToLiveMs = 15000;

    struct TypingUserData
    {
        qint64 userId;
        qint64 editingTextMessageId;
        qint64 parentTextMessageId;
        friend bool operator==(const TypingUserData &a, const TypingUserData &b)
        {
            return a.userId == b.userId && a.editingTextMessageId == b.editingTextMessageId
                && a.parentTextMessageId == b.parentTextMessageId;
        }
    };

    // Holds at most one state per user: a broadcast for another message of the same
    // user replaces the state it had.
    explicit RemoteTypingStates(CRoom *room);
    ~RemoteTypingStates() override;

    void onIncomingTypingStateBroadcast(qint64 userId, bool isTyping, qint64 editingTextMessageId,
                                        qint64 parentTextMessageId);
    RemoteTypingState *findTypingState(qint64 userId, qint64 editingTextMessageId, qint64 parentTextMessageId) const;
    RemoteTypingState *getOrCreateTypingState(qint64 userId, qint64 editingTextMessageId, qint64 parentTextMessageId);
    void deleteTypingStateIfAny(qint64 userId, qint64 editingTextMessageId, qint64 parentTextMessageId);
    QList<TypingUserData> typingUsers() const;
    // The states of that discussion and those whose parent is -1.
    QList<TypingUserData> typingUsers(qint64 parentTextMessageId) const;

signals:
    void modelEvent(const ModelEvent &event);

private slots:
    void onTypingStateAboutToBeDestroyed(RemoteTypingState *state);

private:
    CRoom *m_room;
    QList<RemoteTypingState *> m_typingStates;
    QHash<qint64, RemoteTypingState *> m_typingStateByUserId;
};
