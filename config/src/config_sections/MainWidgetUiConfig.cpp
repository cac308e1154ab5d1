/*
 * Saves and restores the main widget's state from two sources that share one Opts: the field table
 * for single values and lists, and the map of room preferences, which writes and reads its own
 * entries. Loading, saving and comparing each have to cover both.
 */
#include "config_sections/MainWidgetUiConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString MainWidgetUiConfig::ClassName = QStringLiteral("MainWidgetUiConfig");

const auto &MainWidgetUiConfig::fields()
{
    using namespace config_section_fields;
    using C = MainWidgetUiConfig;
    static const auto table = std::make_tuple(
        field("m_currentRoomId", &C::m_currentRoomId, -1),
        field("m_roomHistory", &C::m_roomHistory, QList<qint64>()),
        field("m_navigationPaneWidthInDip", &C::m_navigationPaneWidthInDip, 220),
        field("m_openRoomWindows", &C::m_openRoomWindows, QList<qint64>()),
        field("m_issueFilterData", &C::m_issueFilterData, QString()));
    return table;
}

MainWidgetUiConfig::MainWidgetUiConfig()
    : TypedConfigSection(QStringLiteral("main-widget-ui"))
{
    fromOpts(Opts());
}

Opts MainWidgetUiConfig::toOpts() const
{
    Opts opts = config_section_fields::toOpts(*this, fields());
    // Goes into the same Opts as the fields, so the map's keys must differ from those in the
    // table.
    m_roomWidgetPrefsMap.saveTo(&opts);
    return opts;
}

void MainWidgetUiConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
    m_roomWidgetPrefsMap.loadFrom(opts);
}

bool MainWidgetUiConfig::operator==(const MainWidgetUiConfig &other) const
{
    return config_section_fields::equal(*this, other, fields()) && m_roomWidgetPrefsMap == other.m_roomWidgetPrefsMap;
}

RoomWidgetPrefs MainWidgetUiConfig::roomWidgetPrefs(qint64 roomId) const
{
    const RoomWidgetPrefs stored = m_roomWidgetPrefsMap.find(roomId);
    if (!stored.isNull())
        return stored;
    // Built for the caller and not inserted in the map, so asking about a room changes neither the
    // comparison nor what toOpts writes.
    return RoomWidgetPrefs(roomId, QRect(), 0, true, 180);
}
