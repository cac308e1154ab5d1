/*
 * Keeps the latest progress per routine and computes the totals from the map on each call, so
 * there is no cached state to keep in step.
 */
#include "SyncProgressInfo.h"

#include "prime/ToStringHelper.h"

void SyncProgressInfo::setSyncRoutineProgress(const QString &name, double progress)
{
    // The negated second test catches NaN, for which progress <= 0.0 would be false as well.
    if (progress > 1.0)
        progress = 1.0;
    else if (!(progress > 0.0))
        progress = 0.0;
    m_map.insert(name, progress);
}

double SyncProgressInfo::overallProgress() const
{
    // Avoids dividing zero by zero. With entries, 1.0, 0.5 and 0.0 give 0.5.
    if (m_map.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (double value : m_map)
        sum += value;
    return sum / m_map.size();
}

bool SyncProgressInfo::isInProgress() const
{
    for (double value : m_map) {
        if (value < 1.0)
            return true;
    }
    return false;
}

QString SyncProgressInfo::toString() const
{
    ToStringHelper helper(QStringLiteral("SyncProgressInfo"), QString());
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        helper.append(it.key(), QString::number(it.value()));
    return helper.toString();
}
