#pragma once

#include "application_config/TypedConfigSection.h"
#include "prime/FlatSet.h"

namespace meetings_view_impl {

// The meetings view's settings of a profile (section "MeetingsView"): the rooms whose
// meetings the schedule shows; none means all rooms.
class MeetingsViewConfig : public TypedConfigSection<MeetingsViewConfig>
{
public:
    static const QString ClassName;
    static const QString GroupName;

    MeetingsViewConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    friend bool operator==(const MeetingsViewConfig &a, const MeetingsViewConfig &b)
    {
        return a.m_selectedRoomIds == b.m_selectedRoomIds;
    }

    FlatSet<qint64> m_selectedRoomIds;
};

} // namespace meetings_view_impl
