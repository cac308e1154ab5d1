/*
 * Derives a fraction, a time left and a progress line from three stored byte figures. The
 * constructor accepts them unchecked; odd values are dealt with when a result is asked for.
 * timeLeftInSeconds() is the base of the time texts: its -1 becomes a null string in
 * timeLeftFormatted(), which toFormattedString() calls only for a positive speed.
 */
#include "misc/DataProcessingProgressInfo.h"

#include <QDebug>

#include <algorithm>

#include "misc/DataSizeFormatter.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

DataProcessingProgressInfo::DataProcessingProgressInfo(qint64 bytesDone, qint64 bytesTotal, qint64 bytesPerSecond)
    : m_isNull(false)
    , m_bytesDone(bytesDone)
    , m_bytesTotal(bytesTotal)
    , m_bytesPerSecond(bytesPerSecond)
{
}

double DataProcessingProgressInfo::progress() const
{
    if (m_bytesTotal == 0)
        return 0.0;
    // The clamp keeps a count that has run past the total at 1.0, and a negative quotient at 0.0.
    return std::clamp(double(m_bytesDone) / double(m_bytesTotal), 0.0, 1.0);
}

qint64 DataProcessingProgressInfo::timeLeftInSeconds() const
{
    if (m_isNull)
        return -1;
    if (m_bytesPerSecond < 0) {
        qCritical() << "m_bytesPerSecond=" << m_bytesPerSecond;
        return -1;
    }
    // A speed of 0 is an ordinary state, as at the start of a transfer, so it is unknown without a
    // log entry; it must also be caught before the division below.
    if (m_bytesPerSecond == 0)
        return -1;
    const qint64 bytesLeft = m_bytesTotal - m_bytesDone;
    if (bytesLeft < 0) {
        qCritical() << "bytesLeft=" << bytesLeft;
        return -1;
    }
    // Whole seconds, truncated: 1000 bytes left at 300 bytes per second give 3. Less than one
    // second of work gives 0, which is a known time, unlike -1.
    return bytesLeft / m_bytesPerSecond;
}

QString DataProcessingProgressInfo::timeLeftFormatted() const
{
    const qint64 s = timeLeftInSeconds();
    if (s < 0)
        return QString();
    qint64 number;
    const char *unit;
    // Only the largest unit that fits is shown and the rest is dropped: 7199 seconds become "1
    // hour", 59 become "59 seconds".
    if (s >= 86400) {
        number = s / 86400;
        unit = " day";
    } else if (s >= 3600) {
        number = s / 3600;
        unit = " hour";
    } else if (s >= 60) {
        number = s / 60;
        unit = " minute";
    } else {
        number = s;
        unit = " second";
    }
    QString text = QString::number(number) + QLatin1String(unit);
    // Only 1 is singular, so 0 reads "0 seconds".
    if (number != 1)
        text += QLatin1Char('s');
    return text;
}

QString DataProcessingProgressInfo::toFormattedString() const
{
    if (m_isNull)
        return QString();
    QString text;
    if (m_bytesPerSecond > 0)
        text += DataSizeFormatter::format(m_bytesPerSecond) + QStringLiteral("/s - ");
    text += DataSizeFormatter::format(m_bytesDone) + QStringLiteral(" of ") + DataSizeFormatter::format(m_bytesTotal);
    if (m_bytesPerSecond > 0)
        text += QStringLiteral(", ") + timeLeftFormatted() + QStringLiteral(" left");
    return text;
}

QString DataProcessingProgressInfo::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_bytesDone"), QString::number(m_bytesDone));
    helper.append(QStringLiteral("m_bytesTotal"), QString::number(m_bytesTotal));
    helper.append(QStringLiteral("m_bytesPerSecond"), QString::number(m_bytesPerSecond));
    return helper.toString();
}
