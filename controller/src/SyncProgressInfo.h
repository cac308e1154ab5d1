#pragma once

#include <QMap>
#include <QString>

// The progress of a synchronisation cycle: one value in [0.0, 1.0] per routine name,
// ordered by name (the names begin with their step number).
class SyncProgressInfo
{
public:
    SyncProgressInfo() = default;

    // Clamped: above 1.0 gives 1.0, anything not above 0.0 (NaN too) gives 0.0.
    void setSyncRoutineProgress(const QString &name, double progress);
    const QMap<QString, double> &syncRoutineProgressMap() const { return m_map; }

    // The mean of all values; 0.0 when empty.
    double overallProgress() const;
    // Whether some value is below 1.0; false when empty.
    bool isInProgress() const;

    QString toString() const;

private:
    QMap<QString, double> m_map;
};
