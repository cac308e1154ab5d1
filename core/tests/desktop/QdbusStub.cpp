/*
 * Stands in for "qdbus" by writing a shell script into a temporary folder and putting that folder
 * at the front of PATH. Test and script talk through files there: setMode() writes "mode", which
 * the script reads at each call, and the script appends to "calls" and "pids", which the getters
 * read back.
 */
#include "QdbusStub.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

QdbusStub &QdbusStub::instance()
{
    static QdbusStub stub;
    return stub;
}

QdbusStub::QdbusStub()
{
    const QString dir = m_dir.path();
    QFile script(program());
    if (script.open(QIODevice::WriteOnly)) {
        // Through exec the sleep takes over the shell's process, so the pid written just before is
        // that of the sleeper itself. With no mode file the answer is an empty line.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "echo \"$@\" >> '%1/calls'\n"
                                    "mode=$(cat '%1/mode' 2>/dev/null)\n"
                                    "case \"$mode\" in\n"
                                    "  hang) echo $$ >> '%1/pids'; exec sleep 60 ;;\n"
                                    "  crash) kill -SEGV $$ ;;\n"
                                    "  *) printf '%s\\n' \"$mode\" ;;\n"
                                    "esac\n")
                         .arg(dir)
                         .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", (dir + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
}

QString QdbusStub::program() const
{
    return m_dir.filePath(QStringLiteral("qdbus"));
}

void QdbusStub::setMode(const QString &mode)
{
    // Replaced in one step: a call running meanwhile reads the old mode or the new one,
    // never an empty file.
    QSaveFile file(m_dir.filePath(QStringLiteral("mode")));
    // The new text takes the old file's place at commit(); if opening fails, the previous mode
    // stays in force.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(mode.toUtf8());
        file.commit();
    }
}

QStringList QdbusStub::calls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    // The script creates this file at its first call, so a missing file means no calls.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

qint64 QdbusStub::hangingPid() const
{
    const QList<qint64> pids = hangingPids();
    return pids.isEmpty() ? 0 : pids.last();
}

QList<qint64> QdbusStub::hangingPids() const
{
    QFile file(m_dir.filePath(QStringLiteral("pids")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<qint64> pids;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The piece after the last line feed is empty, converts to 0 and is dropped here.
        if (const qint64 pid = line.trimmed().toLongLong(); pid > 0)
            pids.append(pid);
    }
    return pids;
}

void QdbusStub::clear()
{
    // The mode is kept: clearing forgets past calls, not how the next one is answered.
    QFile::remove(m_dir.filePath(QStringLiteral("calls")));
    QFile::remove(m_dir.filePath(QStringLiteral("pids")));
}
