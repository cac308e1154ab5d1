/*
 * Formats, orders and parses four-part version numbers. toList gives the parts with the most
 * significant first, and both equality and ordering are built on it. Parsing logs bad text and
 * returns a null version instead of failing in another way.
 */
#include "prime/Version.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

Version::Version(int majorVersion, int minorVersion, int patchNumber, int buildNumber)
    : m_isNull(false)
    , m_majorVersion(majorVersion)
    , m_minorVersion(minorVersion)
    , m_patchNumber(patchNumber)
    , m_buildNumber(buildNumber)
{
}

QList<int> Version::toList() const
{
    return {m_majorVersion, m_minorVersion, m_patchNumber, m_buildNumber};
}

QString Version::toMajorMinorPatchString() const
{
    return QStringLiteral("%1.%2.%3").arg(m_majorVersion).arg(m_minorVersion).arg(m_patchNumber);
}

QString Version::toMajorMinorPatchBuildString() const
{
    return toMajorMinorPatchString() + QLatin1Char('.') + QString::number(m_buildNumber);
}

bool Version::operator<(const Version &other) const
{
    const QList<int> a = toList();
    const QList<int> b = other.toList();
    return std::lexicographical_compare(a.cbegin(), a.cend(), b.cbegin(), b.cend());
}

Version Version::fromString(const QString &text)
{
    // Empty parts are kept so that "1..2" fails in toInt instead of passing as 1.2. An empty text
    // has one empty part and fails likewise.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() > 4) {
        qCritical() << "Invalid version format:" << text;
        return Version();
    }
    // Parts that are not given stay zero.
    int numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok, 10);
        if (!ok) {
            qCritical() << "Invalid version format:" << text;
            return Version();
        }
    }
    return Version(numbers[0], numbers[1], numbers[2], numbers[3]);
}
