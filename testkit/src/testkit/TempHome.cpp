#include "testkit/TempHome.h"

#include <QDir>
#include <QFile>

namespace testkit {

TempHome::TempHome()
{
    if (!m_dir.isValid())
        return;
    QDir root(m_dir.path());
    for (const char *sub : {".config", ".local/share", ".cache", "runtime"})
        root.mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", path());
    setEnv("XDG_CONFIG_HOME", configHome());
    setEnv("XDG_DATA_HOME", dataHome());
    setEnv("XDG_CACHE_HOME", cacheHome());
    setEnv("XDG_RUNTIME_DIR", runtimeDir());
}

TempHome::~TempHome()
{
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        qputenv(it.key().constData(), it.value());
    for (const QByteArray &name : m_unset)
        qunsetenv(name.constData());
}

void TempHome::setEnv(const char *name, const QString &value)
{
    if (qEnvironmentVariableIsSet(name))
        m_saved.insert(name, qgetenv(name));
    else
        m_unset.append(name);
    qputenv(name, value.toLocal8Bit());
}

} // namespace testkit
