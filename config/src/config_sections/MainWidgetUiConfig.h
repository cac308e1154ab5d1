#pragma once

#include "application_config/TypedConfigSection.h"
#include "config_sections/RoomWidgetPrefsMap.h"

#include <QList>

// The state of a profile's main widget: the room shown, the room history, the
// navigation pane width, rooms open in their own windows, the issue filter data and
// the preferences of each adjusted room; per profile.
class MainWidgetUiConfig : public TypedConfigSection<MainWidgetUiConfig>
{
public:
    static const QString ClassName;

    MainWidgetUiConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const MainWidgetUiConfig &other) const;
    bool operator!=(const MainWidgetUiConfig &other) const { return !(*this == other); }

    // The stored preferences of the room, or those of a room that was never adjusted.
    RoomWidgetPrefs roomWidgetPrefs(qint64 roomId) const;
    void setRoomWidgetPrefs(const RoomWidgetPrefs &prefs) { m_roomWidgetPrefsMap.insert(prefs); }
    const RoomWidgetPrefsMap &roomWidgetPrefsMap() const { return m_roomWidgetPrefsMap; }

    qint64 m_currentRoomId;
    QList<qint64> m_roomHistory;
    int m_navigationPaneWidthInDip;
    QList<qint64> m_openRoomWindows;
    QString m_issueFilterData;

private:
    static const auto &fields();

    RoomWidgetPrefsMap m_roomWidgetPrefsMap;
};
