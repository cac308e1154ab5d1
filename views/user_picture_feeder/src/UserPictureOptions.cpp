/*
 * Compares and prints the options of a live picture. Equal options cause no new drawing, so a
 * field missing from the comparison would let its change go unnoticed; a new field belongs there
 * too.
 */
#include "UserPictureOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

bool UserPictureOptions::operator==(const UserPictureOptions &other) const
{
    // The sizes compare exactly, without tolerance: a radius of 8 and one of 8.001 are different
    // options and lead to a new drawing.
    return m_cornerRadiusInDip == other.m_cornerRadiusInDip && m_paddingInDip == other.m_paddingInDip
        && m_statusIconSizeInDip == other.m_statusIconSizeInDip
        && m_isUserDisplayNameVisible == other.m_isUserDisplayNameVisible
        && m_isUserIntercomSummaryVisible == other.m_isUserIntercomSummaryVisible
        && m_isUserPingScoresVisible == other.m_isUserPingScoresVisible
        && m_isUserPresenceStatusIndicatorVisible == other.m_isUserPresenceStatusIndicatorVisible
        && m_isUserRoleIndicatorVisible == other.m_isUserRoleIndicatorVisible;
}

QString UserPictureOptions::toString() const
{
    // The printed class name is cut out of this text, so it has to be changed by hand if the class
    // is renamed.
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserPictureOptions::toString")),
                          QString());
    // Six significant digits: 12.5 prints as 12.5 but 0.1234567 as 0.123457, so unequal options
    // can print alike.
    helper.append(QStringLiteral("m_cornerRadiusInDip"), QString::number(m_cornerRadiusInDip, 'g', 6));
    helper.append(QStringLiteral("m_paddingInDip"), QString::number(m_paddingInDip, 'g', 6));
    helper.append(QStringLiteral("m_isUserDisplayNameVisible"), m_isUserDisplayNameVisible);
    helper.append(QStringLiteral("m_isUserIntercomSummaryVisible"), m_isUserIntercomSummaryVisible);
    helper.append(QStringLiteral("m_isUserPingScoresVisible"), m_isUserPingScoresVisible);
    helper.append(QStringLiteral("m_isUserPresenceStatusIndicatorVisible"), m_isUserPresenceStatusIndicatorVisible);
    helper.append(QStringLiteral("m_isUserRoleIndicatorVisible"), m_isUserRoleIndicatorVisible);
    return helper.toString();
}
