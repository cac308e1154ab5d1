/*
 * Shortens a byte count to about three digits and a unit. format() cuts the number into groups of
 * ten bits, one per unit, takes the highest group that is not zero as the number and the group
 * below it as the fraction.
 */
#include "misc/DataSizeFormatter.h"

#include <QDebug>

#include <array>

QString DataSizeFormatter::format(qint64 dataSize)
{
    if (dataSize < 0) {
        qCritical() << "Invalid dataSize:" << dataSize;
        dataSize = 0;
    }
    constexpr int GroupCount = 7;
    std::array<int, GroupCount> groups{};
    for (int k = 0; k < GroupCount; ++k)
        groups[k] = int((dataSize >> (10 * k)) & 1023);

    int unit = 0;
    int number = 0;
    for (int k = GroupCount - 1; k >= 0; --k) {
        if (groups[k] == 0)
            continue;
        // From 1000 to 1023 the group would need four digits, so it is shown as a fraction of the
        // next unit: 1000 bytes give number 0, fraction .97 and "0.97KB".
        if (groups[k] < 1000) {
            unit = k;
            number = groups[k];
        } else {
            unit = k + 1;
            number = 0;
        }
        break;
    }

    QString text = QString::number(number);
    if (unit > 0) {
        const QString fraction = toPercentOf1024(groups[unit - 1]);
        // Fewer decimals as the number grows: 1536 bytes give "1.50KB", 10752 give "10.5KB", and
        // from 100 on there is no fraction.
        if (number < 10)
            text += fraction;
        else if (number < 100)
            text += fraction.left(2);
    }
    return text + toLengthUnit(unit);
}

QString DataSizeFormatter::toLengthUnit(int unitIndex)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    if (unitIndex < 0 || unitIndex >= int(std::size(units)))
        return QStringLiteral("?");
    return QLatin1String(units[unitIndex]);
}

QString DataSizeFormatter::toPercentOf1024(int remainder)
{
    const int p = remainder * 100 / 1024;
    return p < 10 ? QStringLiteral(".0") + QString::number(p) : QStringLiteral(".") + QString::number(p);
}
