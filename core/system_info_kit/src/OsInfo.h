#pragma once

#include <QList>
#include <QString>

// The operating system and the names of its running processes.
class OsInfo
{
public:
    OsInfo() = default;
    OsInfo(const QString &osName, const QList<QString> &processNames);

    // Never null; processes whose status cannot be read are left out.
    static OsInfo fetch();

    bool isNull() const { return m_isNull; }
    QString osName() const { return m_osName; }
    QList<QString> processNames() const { return m_processNames; }

    bool operator==(const OsInfo &other) const = default;

private:
    bool m_isNull = true;
    QString m_osName;
    QList<QString> m_processNames;
};
