#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testkit {

// A temporary HOME with its own XDG folders (config, data, cache, a private runtime
// folder) and temporary folder, for a child program: unlike TempHome it leaves this
// process's environment alone and hands the child an environment of its own.
class ProcessHome
{
public:
    ProcessHome();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // This process's environment with HOME, XDG_*, TMPDIR (the single-instance key lives
    // there) and the X display of the child. A desktop session has a bus: without one
    // every D-Bus client waits for time-outs, so an empty `sessionBus` is set as empty.
    QProcessEnvironment environment(const QString &display, const QString &sessionBus) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testkit
