#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tools_tests {

// A folder of stand-in commands, put first on a script's PATH.
class StandInCommands
{
public:
    StandInCommands();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // An executable sh script of that name with the body.
    bool add(const QString &name, const QByteArray &body);
    // A stand-in that appends its name and arguments to calls() and exits with the code.
    bool addRecorder(const QString &name, int exitCode);
    // What the recorders were called with, one line per call.
    QByteArray calls() const;

private:
    QTemporaryDir m_dir;
};

// bash running one of the repository's scripts in a process group of its own, its output
// (standard and error) merged and kept. Whatever still runs of it at the end is stopped:
// SIGTERM to the script first, then SIGKILL to its group.
class ScriptRun
{
public:
    ScriptRun(const QString &script, const QProcessEnvironment &environment, const QStringList &arguments = {});
    ~ScriptRun();
    ScriptRun(const ScriptRun &) = delete;
    ScriptRun &operator=(const ScriptRun &) = delete;

    bool waitForOutput(const QByteArray &text, int timeoutMs);
    bool waitForExit(int timeoutMs);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_process.processId(); }
    // The exit code, or -1 when the script died of a signal.
    int exitCode() const;
    QByteArray output();
    // The running child of the script whose executable is the file; 0 when there is none.
    qint64 childRunning(const QString &executable) const;

private:
    QProcess m_process;
    QByteArray m_output;
};

// The command line of a running process, its arguments joined by spaces.
QByteArray commandLineOf(qint64 pid);

} // namespace tools_tests
