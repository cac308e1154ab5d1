/*
 * Runs repository scripts under bash for tests, with fake commands written as small sh files in a
 * temporary folder. A ScriptRun starts its script on construction, adds newly arrived text on each
 * output() call and stops a script still running on destruction. The process lookups read /proc,
 * so they need a system that has it.
 */
#include "ScriptRun.h"

#include "testkit/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

namespace tools_tests {

StandInCommands::StandInCommands() = default;

bool StandInCommands::add(const QString &name, const QByteArray &body)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool StandInCommands::addRecorder(const QString &name, int exitCode)
{
    const QByteArray callsFile = m_dir.filePath(QStringLiteral("calls")).toLocal8Bit();
    // For the name git and exit code 3 the body echoes "git" and its arguments to the calls file,
    // then exits 3. Recorders append to one shared file, so calls() keeps the order across
    // different commands.
    return add(name, "echo \"" + name.toLocal8Bit() + " $*\" >>'" + callsFile + "'\nexit " + QByteArray::number(exitCode));
}

QByteArray StandInCommands::calls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ScriptRun::ScriptRun(const QString &script, const QProcessEnvironment &environment, const QStringList &arguments)
{
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setWorkingDirectory(QStringLiteral(OMBRIX_SOURCE_DIR));
    // Runs in the child before bash starts and makes it the leader of a new group, so the group id
    // equals processId() and a signal to the group misses the test itself.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.start(QStringLiteral("bash"), QStringList{QStringLiteral(OMBRIX_SOURCE_DIR "/") + script} + arguments);
    m_process.waitForStarted();
}

ScriptRun::~ScriptRun()
{
    if (!isRunning())
        return;
    // Taken before the waits: processId() is 0 once the process has ended, and kill() with 0 would
    // signal the test's own group.
    const pid_t group = pid_t(m_process.processId());
    ::kill(group, SIGTERM);
    if (!m_process.waitForFinished(60000)) {
        ::kill(-group, SIGKILL);
        m_process.waitForFinished();
    }
    // The script's children, had it left any.
    ::kill(-group, SIGKILL);
}

bool ScriptRun::waitForOutput(const QByteArray &text, int timeoutMs)
{
    // The script's end also stops the wait, so the text is looked up again to tell which condition
    // ended it.
    return testkit::waitUntil([&] { return output().contains(text) || !isRunning(); }, timeoutMs)
        && output().contains(text);
}

bool ScriptRun::waitForExit(int timeoutMs)
{
    return testkit::waitUntil([&] { return !isRunning(); }, timeoutMs);
}

int ScriptRun::exitCode() const
{
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QByteArray ScriptRun::output()
{
    m_output += m_process.readAll();
    return m_output;
}

qint64 ScriptRun::childRunning(const QString &executable) const
{
    // Compared with whole lines, so parent 42 does not match a process whose parent is 421.
    const QString parentLine = QStringLiteral("PPid:\t%1").arg(m_process.processId());
    const QString wanted = QFileInfo(executable).canonicalFilePath();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromLatin1(status.readAll()).split(u'\n');
        if (!lines.contains(parentLine))
            continue;
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            return pid;
    }
    return 0;
}

QByteArray commandLineOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    // Each argument ends with a NUL in /proc, so the joined text normally ends with a space.
    return file.open(QIODevice::ReadOnly) ? file.readAll().replace('\0', ' ') : QByteArray();
}

} // namespace tools_tests
