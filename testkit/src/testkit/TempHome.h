#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

namespace testkit {

// A temporary HOME with its own XDG folders (config, data, cache, runtime). The
// previous environment is restored on destruction. Set it up before the first
// QSettings or QStandardPaths use that should see it.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString configHome() const { return path() + QStringLiteral("/.config"); }
    QString dataHome() const { return path() + QStringLiteral("/.local/share"); }
    QString cacheHome() const { return path() + QStringLiteral("/.cache"); }
    QString runtimeDir() const { return path() + QStringLiteral("/runtime"); }

private:
    void setEnv(const char *name, const QString &value);

    QTemporaryDir m_dir;
    QHash<QByteArray, QByteArray> m_saved;
    QList<QByteArray> m_unset;
};

// Ends a death-test child, which leaves without destructors: its copy of a temporary
// folder of the test is removed first, so that nothing of it stays behind.
[[noreturn]] void exitRemoving(QTemporaryDir &dir, int code);

} // namespace testkit
