#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

// A "qdbus" shell script placed first on PATH for the whole test process. Its answer
// is read from a file: "hang" sleeps (adding its pid to a list first), "crash" kills
// itself, anything else is printed.
class QdbusStub
{
public:
    static QdbusStub &instance();

    QString program() const;
    void setMode(const QString &mode);
    // The argument lines of every call so far.
    QStringList calls() const;
    // The pid of the last hanging call, 0 before there is one.
    qint64 hangingPid() const;
    // The pids of every hanging call since clear(), the process-wide observer's too.
    QList<qint64> hangingPids() const;
    void clear();

private:
    QdbusStub();

    QTemporaryDir m_dir;
};
