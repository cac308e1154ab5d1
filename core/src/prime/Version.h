/*
 * A small value type of four numbers and a null flag that tells a default or unparsable version
 * from a real one. The comparison operators all come down to toList, so they agree with each
 * other.
 */
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// major.minor.patch.build. Comparison and equality ignore the null flag.
class Version
{
public:
    // Null, yet equal to Version(0, 0, 0, 0); ask isNull() to tell them apart.
    Version() = default;
    Version(int majorVersion, int minorVersion, int patchNumber, int buildNumber);

    bool isNull() const { return m_isNull; }
    int majorVersion() const { return m_majorVersion; }
    int minorVersion() const { return m_minorVersion; }
    int patchNumber() const { return m_patchNumber; }
    int buildNumber() const { return m_buildNumber; }

    QList<int> toList() const;
    QString toMajorMinorPatchString() const;
    QString toMajorMinorPatchBuildString() const;

    bool operator==(const Version &other) const { return toList() == other.toList(); }
    bool operator!=(const Version &other) const { return !(*this == other); }
    bool operator<(const Version &other) const;
    bool operator>(const Version &other) const { return other < *this; }

    // "3.2" gives 3.2.0.0; more than four parts or a non-number gives a null version.
    static Version fromString(const QString &text);

private:
    // The four-number constructor clears this, even when all numbers are zero.
    bool m_isNull = true;
    int m_majorVersion = 0;
    int m_minorVersion = 0;
    int m_patchNumber = 0;
    int m_buildNumber = 0;
};

// Lets a Version travel in a QVariant.
Q_DECLARE_METATYPE(Version)
