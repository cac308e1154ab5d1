#pragma once

#include "CallState.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QMap>

// A user with the user's call state in a room; the default peer is null.
class CallPeer
{
public:
    CallPeer() = default;
    CallPeer(qint64 userId, CallState callState) : m_isNull(false), m_userId(userId), m_callState(callState) {}

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    CallState callState() const { return m_callState; }

    friend bool operator==(const CallPeer &a, const CallPeer &b)
    {
        return a.m_isNull == b.m_isNull && a.m_userId == b.m_userId && a.m_callState.value() == b.m_callState.value();
    }
    friend bool operator!=(const CallPeer &a, const CallPeer &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    CallState m_callState;
};

// Peers in insertion order; a user may occur more than once.
class CallPeerList : public QList<CallPeer>
{
public:
    CallPeerList() = default;
    CallPeerList(const QList<CallPeer> &peers) : QList<CallPeer>(peers) {}

    FlatSet<qint64> userIds() const;
    void removeAllByUserId(qint64 userId);
    QString toString() const;
};

// Peers by ascending user id; the key is the peer's own user id.
class CallPeerMap : public QMap<qint64, CallPeer>
{
public:
    QList<CallPeer> callPeersByCallState(CallState callState) const;
    QList<CallPeer> callPeersByCallStates(const QList<CallState> &callStates) const;
    QString toString() const;
};
