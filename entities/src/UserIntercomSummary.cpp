/*
 * Answers in which rooms a user's intercom is on and which rooms changed between two summaries.
 * The state is four independent room sets, one for each pairing of audio or camera with receiving
 * or streaming, and a room may be in several of them. Queries test membership; the comparison of
 * two summaries works set by set and merges the results.
 */
#include "UserIntercomSummary.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

UserIntercomSummary::UserIntercomSummary(long long userId, const FlatSet<long long> &roomIdsToReceiveAudioFrom,
                                         const FlatSet<long long> &roomIdsToStreamAudioTo,
                                         const FlatSet<long long> &roomIdsToReceiveCameraFrom,
                                         const FlatSet<long long> &roomIdsToStreamCameraTo)
    : m_isNull(false)
    , m_userId(userId)
    , m_roomIdsToReceiveAudioFrom(roomIdsToReceiveAudioFrom)
    , m_roomIdsToStreamAudioTo(roomIdsToStreamAudioTo)
    , m_roomIdsToReceiveCameraFrom(roomIdsToReceiveCameraFrom)
    , m_roomIdsToStreamCameraTo(roomIdsToStreamCameraTo)
{
}

// On as soon as one of the four directions is on; the audio half is left to
// isAudioIntercomOnInRoom.
bool UserIntercomSummary::isAnyIntercomOnInRoom(long long roomId) const
{
    return isAudioIntercomOnInRoom(roomId) || m_roomIdsToReceiveCameraFrom.contains(roomId)
        || m_roomIdsToStreamCameraTo.contains(roomId);
}

bool UserIntercomSummary::isAudioIntercomOnInRoom(long long roomId) const
{
    return m_roomIdsToReceiveAudioFrom.contains(roomId) || m_roomIdsToStreamAudioTo.contains(roomId);
}

FlatSet<long long> UserIntercomSummary::affectedRoomIds(const UserIntercomSummary &oldSummary,
                                                        const UserIntercomSummary &newSummary)
{
    using Set = FlatSet<long long>;
    // The symmetric difference keeps rooms found in just one of the two sets, so rooms switched on
    // and rooms switched off both count: old {1, 2} and new {2, 3} give {1, 3}.
    Set result = Set::symmetricDifference(oldSummary.m_roomIdsToReceiveAudioFrom, newSummary.m_roomIdsToReceiveAudioFrom);
    // Each direction is compared on its own. A room that moves from receiving to streaming audio
    // is thus reported, although isAudioIntercomOnInRoom is true before and after.
    result.unite(Set::symmetricDifference(oldSummary.m_roomIdsToStreamAudioTo, newSummary.m_roomIdsToStreamAudioTo));
    result.unite(Set::symmetricDifference(oldSummary.m_roomIdsToReceiveCameraFrom, newSummary.m_roomIdsToReceiveCameraFrom));
    result.unite(Set::symmetricDifference(oldSummary.m_roomIdsToStreamCameraTo, newSummary.m_roomIdsToStreamCameraTo));
    return result;
}

QString UserIntercomSummary::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    helper.append(QStringLiteral("m_roomIdsToReceiveAudioFrom.list()"), m_roomIdsToReceiveAudioFrom);
    helper.append(QStringLiteral("m_roomIdsToStreamAudioTo.list()"), m_roomIdsToStreamAudioTo);
    helper.append(QStringLiteral("m_roomIdsToReceiveCameraFrom.list()"), m_roomIdsToReceiveCameraFrom);
    helper.append(QStringLiteral("m_roomIdsToStreamCameraTo.list()"), m_roomIdsToStreamCameraTo);
    return helper.toString();
}
