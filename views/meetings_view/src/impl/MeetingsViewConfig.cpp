/*
 * Stores the selected room ids as one list of 64-bit integers and reads them back into a set.
 * toOpts() and fromOpts() share one key, so a change to it loses the selections saved under the
 * old one.
 */
#include "impl/MeetingsViewConfig.h"

#include "opts/Opts.h"

namespace meetings_view_impl {

namespace {

const QString SelectedRoomIdsKey = QStringLiteral("selectedRoomIds");

} // namespace

const QString MeetingsViewConfig::ClassName = QStringLiteral("meetings_view_impl::MeetingsViewConfig");
const QString MeetingsViewConfig::GroupName = QStringLiteral("MeetingsView");

MeetingsViewConfig::MeetingsViewConfig()
    : TypedConfigSection(GroupName)
{
}

Opts MeetingsViewConfig::toOpts() const
{
    Opts opts;
    opts.putInt64List(SelectedRoomIdsKey, m_selectedRoomIds.values());
    return opts;
}

void MeetingsViewConfig::fromOpts(const Opts &opts)
{
    m_selectedRoomIds = FlatSet<qint64>(opts.getInt64List(SelectedRoomIdsKey, {}));
}

} // namespace meetings_view_impl
