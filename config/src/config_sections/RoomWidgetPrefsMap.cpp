/*
 * Writes each room's preferences as one text value of a settings tree and rebuilds the map from
 * such values.
 */
#include "config_sections/RoomWidgetPrefsMap.h"

#include "opts/Opts.h"

#include <QDebug>

namespace {

const QString kKeyPrefix = QStringLiteral("RoomWidgetPrefs[");

} // namespace

void RoomWidgetPrefsMap::saveTo(Opts *opts) const
{
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        opts->putString(kKeyPrefix + QString::number(it.value().m_roomId) + QLatin1Char(']'), it.value().toHexString());
}

void RoomWidgetPrefsMap::loadFrom(const Opts &opts)
{
    // Loading replaces the former content; a bad entry is logged and skipped while the rest still
    // load.
    m_map.clear();
    for (const auto &entry : opts.values().entries()) {
        if (!entry.key.startsWith(kKeyPrefix))
            continue;
        // Cuts the prefix and the closing bracket: "RoomWidgetPrefs[42]" gives "42". A key that is
        // just the prefix gives empty text, which fails as a number.
        const QString idText = entry.key.mid(kKeyPrefix.size()).chopped(entry.key.size() > kKeyPrefix.size() ? 1 : 0);
        bool ok = false;
        const qint64 roomId = idText.toLongLong(&ok, 10);
        if (!ok) {
            qCritical() << "Wrong key:" << entry.key;
            continue;
        }
        RoomWidgetPrefs prefs;
        if (!RoomWidgetPrefs::fromHexString(entry.value, &prefs)) {
            qCritical() << "Wrong value:" << entry.value;
            continue;
        }
        m_map.insert(roomId, prefs);
    }
}
