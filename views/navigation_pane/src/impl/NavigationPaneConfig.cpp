/*
 * Converts the room list's state to and from keyed options and compares two such states. The
 * constructor, toOpts() and fromOpts() share one set of keys and defaults, so a new field has to
 * be added to both conversions and to the comparison.
 */
#include "impl/NavigationPaneConfig.h"

namespace navigation_pane_impl {

const QString NavigationPaneConfig::ClassName = QStringLiteral("navigation_pane_impl::NavigationPaneConfig");

NavigationPaneConfig::NavigationPaneConfig()
    : TypedConfigSection(QStringLiteral("NavigationPane"))
{
    // Reading empty options makes each getter return its fallback, so a new section and a stored
    // one with absent keys get the same defaults.
    fromOpts(Opts());
}

Opts NavigationPaneConfig::toOpts() const
{
    Opts opts;
    // The key strings are the stored names: changing one here or in fromOpts() alone would lose
    // the saved value.
    opts.putBool(QStringLiteral("m_isPinnedSectionExpanded"), m_isPinnedSectionExpanded);
    opts.putBool(QStringLiteral("m_isPrivateSectionExpanded"), m_isPrivateSectionExpanded);
    opts.putBool(QStringLiteral("m_isGroupSectionExpanded"), m_isGroupSectionExpanded);
    opts.putBool(QStringLiteral("m_isArchivedSectionExpanded"), m_isArchivedSectionExpanded);
    opts.putInt32(QStringLiteral("m_roomListScrollBarValue"), m_roomListScrollBarValue);
    opts.putBool(QStringLiteral("m_isRoomListInCompactMode"), m_isRoomListInCompactMode);
    return opts;
}

void NavigationPaneConfig::fromOpts(const Opts &opts)
{
    m_isPinnedSectionExpanded = opts.getBool(QStringLiteral("m_isPinnedSectionExpanded"), true);
    m_isPrivateSectionExpanded = opts.getBool(QStringLiteral("m_isPrivateSectionExpanded"), true);
    const bool isMeetingSectionExpanded = opts.getBool(QStringLiteral("m_isMeetingSectionExpanded"), true);
    // Options holding just the Meeting key as false give a collapsed Group section; once the Group
    // key is present, its own value wins.
    m_isGroupSectionExpanded = opts.getBool(QStringLiteral("m_isGroupSectionExpanded"), isMeetingSectionExpanded);
    m_isArchivedSectionExpanded = opts.getBool(QStringLiteral("m_isArchivedSectionExpanded"), false);
    m_roomListScrollBarValue = opts.getInt32(QStringLiteral("m_roomListScrollBarValue"), 0);
    m_isRoomListInCompactMode = opts.getBool(QStringLiteral("m_isRoomListInCompactMode"), false);
}

bool NavigationPaneConfig::operator==(const NavigationPaneConfig &other) const
{
    // A field left out here would let two different states compare as equal.
    return m_isPinnedSectionExpanded == other.m_isPinnedSectionExpanded
        && m_isPrivateSectionExpanded == other.m_isPrivateSectionExpanded
        && m_isGroupSectionExpanded == other.m_isGroupSectionExpanded
        && m_isArchivedSectionExpanded == other.m_isArchivedSectionExpanded
        && m_roomListScrollBarValue == other.m_roomListScrollBarValue
        && m_isRoomListInCompactMode == other.m_isRoomListInCompactMode;
}

} // namespace navigation_pane_impl
