#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

// A folder shared by a test and its death-test child, which re-runs the test from the
// start with the parent's environment: the parent makes it, the child finds it through
// the variable.
class SharedDataFolder
{
public:
    explicit SharedDataFolder(const char *variable)
        : m_variable(variable)
    {
        if (qEnvironmentVariableIsEmpty(m_variable)) {
            m_dir = std::make_unique<QTemporaryDir>();
            qputenv(m_variable, m_dir->path().toUtf8());
        }
    }
    ~SharedDataFolder()
    {
        if (m_dir)
            qunsetenv(m_variable);
    }
    SharedDataFolder(const SharedDataFolder &) = delete;
    SharedDataFolder &operator=(const SharedDataFolder &) = delete;

    QString path() const { return qEnvironmentVariable(m_variable); }

private:
    const char *m_variable;
    std::unique_ptr<QTemporaryDir> m_dir;
};
