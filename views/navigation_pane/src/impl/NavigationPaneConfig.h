#pragma once

#include "application_config/TypedConfigSection.h"

namespace navigation_pane_impl {

// The room list's state of one profile: expanded sections, scroll offset, display mode.
class NavigationPaneConfig : public TypedConfigSection<NavigationPaneConfig>
{
public:
    static const QString ClassName;

    NavigationPaneConfig();

    Opts toOpts() const override;
    // The Group section falls back to the key of its former name, which is never written.
    void fromOpts(const Opts &opts) override;

    bool operator==(const NavigationPaneConfig &other) const;
    bool operator!=(const NavigationPaneConfig &other) const { return !(*this == other); }

    bool m_isPinnedSectionExpanded = true;
    bool m_isPrivateSectionExpanded = true;
    bool m_isGroupSectionExpanded = true;
    bool m_isArchivedSectionExpanded = false;
    int m_roomListScrollBarValue = 0;
    bool m_isRoomListInCompactMode = false;
};

} // namespace navigation_pane_impl
