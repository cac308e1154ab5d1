#pragma once

#include "config_sections/RoomWidgetPrefs.h"

#include <QMap>

class Opts;

// Room widget preferences by room id, ascending; stored as values named
// "RoomWidgetPrefs[<room id>]" of a settings tree. Copies share the data until changed.
class RoomWidgetPrefsMap
{
public:
    RoomWidgetPrefs find(qint64 roomId) const { return m_map.value(roomId); }
    void insert(const RoomWidgetPrefs &prefs) { m_map.insert(prefs.m_roomId, prefs); }

    void saveTo(Opts *opts) const;
    void loadFrom(const Opts &opts);

    bool operator==(const RoomWidgetPrefsMap &other) const { return m_map == other.m_map; }
    bool operator!=(const RoomWidgetPrefsMap &other) const { return !(*this == other); }

private:
    QMap<qint64, RoomWidgetPrefs> m_map;
};
