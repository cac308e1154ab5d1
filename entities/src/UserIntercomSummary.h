/*
 * Declares a value type for the intercom state of one user, set through the constructor and read
 * through getters and room queries. Comparing an old and a new summary tells which rooms need
 * attention.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QString>

// The rooms in which one user's intercom is on, by direction.
class UserIntercomSummary
{
public:
    // Leaves all four sets empty, so passing such a summary as the old one to affectedRoomIds
    // returns each room that is on in the new one.
    UserIntercomSummary() = default;
    UserIntercomSummary(long long userId, const FlatSet<long long> &roomIdsToReceiveAudioFrom,
                        const FlatSet<long long> &roomIdsToStreamAudioTo,
                        const FlatSet<long long> &roomIdsToReceiveCameraFrom,
                        const FlatSet<long long> &roomIdsToStreamCameraTo);

    bool isNull() const { return m_isNull; }
    long long userId() const { return m_userId; }
    const FlatSet<long long> &roomIdsToReceiveAudioFrom() const { return m_roomIdsToReceiveAudioFrom; }
    const FlatSet<long long> &roomIdsToStreamAudioTo() const { return m_roomIdsToStreamAudioTo; }
    const FlatSet<long long> &roomIdsToReceiveCameraFrom() const { return m_roomIdsToReceiveCameraFrom; }
    const FlatSet<long long> &roomIdsToStreamCameraTo() const { return m_roomIdsToStreamCameraTo; }

    // Covers camera as well as audio; use isAudioIntercomOnInRoom where camera must not count.
    bool isAnyIntercomOnInRoom(long long roomId) const;
    bool isAudioIntercomOnInRoom(long long roomId) const;

    // The rooms whose intercom state differs between the two summaries (the sets only).
    static FlatSet<long long> affectedRoomIds(const UserIntercomSummary &oldSummary,
                                              const UserIntercomSummary &newSummary);

    // Unlike affectedRoomIds, this also compares the null flag and the user id, so two summaries
    // can be unequal while no room is affected.
    friend bool operator==(const UserIntercomSummary &a, const UserIntercomSummary &b)
    {
        return a.m_isNull == b.m_isNull && a.m_userId == b.m_userId
            && a.m_roomIdsToReceiveAudioFrom == b.m_roomIdsToReceiveAudioFrom
            && a.m_roomIdsToStreamAudioTo == b.m_roomIdsToStreamAudioTo
            && a.m_roomIdsToReceiveCameraFrom == b.m_roomIdsToReceiveCameraFrom
            && a.m_roomIdsToStreamCameraTo == b.m_roomIdsToStreamCameraTo;
    }
    friend bool operator!=(const UserIntercomSummary &a, const UserIntercomSummary &b) { return !(a == b); }

    QString toString() const;

private:
    // Separates a missing summary from a user whose intercom is off everywhere; the sets are empty
    // in both cases.
    bool m_isNull = true;
    long long m_userId = 0;
    FlatSet<long long> m_roomIdsToReceiveAudioFrom;
    FlatSet<long long> m_roomIdsToStreamAudioTo;
    FlatSet<long long> m_roomIdsToReceiveCameraFrom;
    FlatSet<long long> m_roomIdsToStreamCameraTo;
};
