#include "misc/OsUtil.h"

#include <QFileInfo>
#include <QLibraryInfo>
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
