/*
 * Resolves a request to one range of creation times: an age other than -1 wins and is counted back
 * from the clock, otherwise the explicit range is returned unchanged.
 */
#include "room/ClearChatHistoryRequest.h"

#include <QDateTime>
#include <QDebug>
#include <QtNumeric>

#include <limits>

namespace client_server_protocol {

TimeRange ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange() const
{
    if (isNull())
        return TimeRange();
    if (m_olderThanInMillis == -1) {
        if (m_topLevelTextMessageCreatedTimeRange.isNull()) {
            qCritical() << "No source of truth";
            return TimeRange();
        }
        return m_topLevelTextMessageCreatedTimeRange;
    }
    const qint64 nowUtcMillis = QDateTime::currentMSecsSinceEpoch();
    qint64 endUtcMillis = 0;
    // At clock 5000 an age of 1000 ends the range at 4000. On overflow the end is clamped to the
    // limit it ran past.
    if (qSubOverflow(nowUtcMillis, m_olderThanInMillis, &endUtcMillis)) {
        endUtcMillis = m_olderThanInMillis > 0 ? std::numeric_limits<qint64>::min()
                                               : std::numeric_limits<qint64>::max();
    }
    return TimeRange(0, endUtcMillis);
}

} // namespace client_server_protocol
