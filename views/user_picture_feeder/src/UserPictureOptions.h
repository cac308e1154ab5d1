#pragma once

#include <QString>

// Which overlays a live user picture draws, and its corners, padding and tag size. The
// default value has every field 0 or false.
class UserPictureOptions
{
public:
    // 0 or less: square corners; half the picture or more: a round picture.
    double m_cornerRadiusInDip = 0;
    // Transparent margin on all four sides.
    double m_paddingInDip = 0;
    // Status and role tags; 0 or less lets the picture choose.
    double m_statusIconSizeInDip = 0;
    bool m_isUserDisplayNameVisible = false;
    bool m_isUserIntercomSummaryVisible = false;
    bool m_isUserPingScoresVisible = false;
    bool m_isUserPresenceStatusIndicatorVisible = false;
    bool m_isUserRoleIndicatorVisible = false;

    bool operator==(const UserPictureOptions &other) const;
    bool operator!=(const UserPictureOptions &other) const { return !(*this == other); }

    QString toString() const;
};
