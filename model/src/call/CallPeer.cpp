/*
 * Gives a peer, a list and a map of peers the same bracketed text form through listText, and
 * selects peers by user id or call state. The selections return new containers; removeAllByUserId
 * is the one function here that changes its own.
 */
#include "CallPeer.h"

#include "prime/StringUtil.h"

#include <QStringList>

namespace {

QString listText(const char *signature, const QStringList &parts)
{
    return StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(signature)) + QLatin1Char('[')
        + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString CallPeer::toString() const
{
    // User 7 in the state CalleeIsBusy gives "7:CalleeIsBusy"; a null peer gives "Null" without an
    // id.
    const QString body = m_isNull ? QStringLiteral("Null")
                                  : QString::number(m_userId) + QLatin1Char(':') + m_callState.name();
    return listText("QString CallPeer::toString() const", {body});
}

FlatSet<qint64> CallPeerList::userIds() const
{
    QList<qint64> ids;
    for (const CallPeer &peer : *this)
        ids.append(peer.userId());
    return FlatSet<qint64>(ids);
}

void CallPeerList::removeAllByUserId(qint64 userId)
{
    removeIf([userId](const CallPeer &peer) { return peer.userId() == userId; });
}

QString CallPeerList::toString() const
{
    QStringList parts;
    for (const CallPeer &peer : *this)
        parts.append(peer.toString());
    return listText("QString CallPeerList::toString() const", parts);
}

QList<CallPeer> CallPeerMap::callPeersByCallState(CallState callState) const
{
    return callPeersByCallStates({callState});
}

// The outer loop runs over the map, so the result is in ascending user id order whatever the order
// of callStates. An empty callStates selects nobody.
QList<CallPeer> CallPeerMap::callPeersByCallStates(const QList<CallState> &callStates) const
{
    QList<CallPeer> peers;
    for (const CallPeer &peer : *this) {
        for (const CallState state : callStates) {
            if (state.value() == peer.callState().value()) {
                peers.append(peer);
                // One match is enough: without the break, a state given twice in callStates would
                // add the peer twice.
                break;
            }
        }
    }
    return peers;
}

QString CallPeerMap::toString() const
{
    QStringList parts;
    for (const CallPeer &peer : *this)
        parts.append(peer.toString());
    return listText("QString CallPeerMap::toString() const", parts);
}
