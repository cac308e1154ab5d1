#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testkit {

// Media fixtures made at test time by the ffmpeg command.
inline bool hasFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// Runs `ffmpeg -y -loglevel error <arguments> <path>`; false, with ffmpeg's complaint in
// `error`, when it fails.
inline bool makeMediaFile(const QString &path, const QStringList &arguments, QString *error = nullptr)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")} + arguments
                     + QStringList{path});
    const bool finished = ffmpeg.waitForFinished(120000);
    const bool ok = finished && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    return ok;
}

} // namespace testkit
