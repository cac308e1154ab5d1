#include "QdbusStub.h"

#include <QDir>
#include <QFile>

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
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "echo \"$@\" >> '%1/calls'\n"
                                    "mode=$(cat '%1/mode' 2>/dev/null)\n"
                                    "case \"$mode\" in\n"
                                    "  hang) echo $$ > '%1/pid'; exec sleep 60 ;;\n"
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
    QFile file(m_dir.filePath(QStringLiteral("mode")));
    if (file.open(QIODevice::WriteOnly))
        file.write(mode.toUtf8());
}

QStringList QdbusStub::calls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

qint64 QdbusStub::hangingPid() const
{
    QFile file(m_dir.filePath(QStringLiteral("pid")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

void QdbusStub::clear()
{
    QFile::remove(m_dir.filePath(QStringLiteral("calls")));
    QFile::remove(m_dir.filePath(QStringLiteral("pid")));
}
