#include "misc/OsUtil.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

QString OsUtil::qdbusProgram()
{
    const QString program = QStringLiteral("qdbus");
    const QString onPath = QStandardPaths::findExecutable(program);
    if (!onPath.isEmpty())
        return onPath;
    const QStringList qtBinDirs = {QLibraryInfo::path(QLibraryInfo::BinariesPath),
                                   QStringLiteral("/usr/lib/qt6/bin")};
    for (const QString &dir : qtBinDirs) {
        const QFileInfo candidate(dir + QLatin1Char('/') + program);
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return program;
}

QStringList OsUtil::screenSaverQueryArguments()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("KDE_FULL_SESSION"))) {
        return {QStringLiteral("org.kde.screensaver"), QStringLiteral("/ScreenSaver"),
                QStringLiteral("org.freedesktop.ScreenSaver.GetActive")};
    }
    if (environment.contains(QStringLiteral("DESKTOP_SESSION"))) {
        return {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                QStringLiteral("org.gnome.ScreenSaver.GetActive")};
    }
    return {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver.GetActive")};
}

bool OsUtil::isScreenSaverActiveReply(const QByteArray &standardOutput)
{
    return QString::fromUtf8(standardOutput.trimmed()) == QLatin1String("true");
}

bool OsUtil::isScreenSaverRunning()
{
    QProcess process;
    process.start(qdbusProgram(), screenSaverQueryArguments(), QIODevice::ReadWrite);
    if (!process.waitForFinished(30000)) {
        qCritical() << "Dbus process failed:" << process.errorString();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        qCritical() << "Dbus process exited with error:" << process.errorString();
        return false;
    }
    return isScreenSaverActiveReply(process.readAllStandardOutput());
}
