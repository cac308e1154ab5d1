#include "testkit/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace testkit {

namespace {

// Set to the path of the temporary HOME in use, for the processes started under it.
constexpr char OuterHomeVariable[] = "OMBRIX_TEST_TEMP_HOME";

// A home made while another one is HOME (in a child half, a death test or a nested
// fixture) goes inside it: such processes end without destructors, and their home goes
// with the outer one.
QString homeTemplate()
{
    const QString outer = qEnvironmentVariable(OuterHomeVariable);
    if (!outer.isEmpty() && outer == qEnvironmentVariable("HOME") && QFileInfo(outer).isDir())
        return outer + QStringLiteral("/h-XXXXXX");
    const QString name = QCoreApplication::applicationName();
    return QDir::tempPath() + u'/' + (name.isEmpty() ? QStringLiteral("qt_temp") : name) + QStringLiteral("-XXXXXX");
}

} // namespace

TempHome::TempHome()
    : m_dir(homeTemplate())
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
    setEnv(OuterHomeVariable, path());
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

void exitRemoving(QTemporaryDir &dir, int code)
{
    dir.remove();
    std::exit(code);
}

} // namespace testkit
