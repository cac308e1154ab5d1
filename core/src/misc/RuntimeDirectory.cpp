/*
 * Gives the process a runtime folder when the environment names none. ensure() derives the path
 * from the temporary folder and the user, creates the folder or takes an existing one, and sets
 * the variable only after isOwnPrivateFolder() has agreed.
 */
#include "misc/RuntimeDirectory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

QString userName()
{
    std::vector<char> buffer(16384);
    passwd entry = {};
    passwd *found = nullptr;
    // A result of 0 with found still null means that the user has no entry, so both are tested.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name
        && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(::geteuid());
}

// The existing folder, opened without following a link, is this user's and owner-only
// afterwards. Works on the open folder, so that nothing can be swapped in meanwhile.
bool isOwnPrivateFolder(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    // The mask includes the set-id and sticky bits, so 01700 is also reset to 0700.
    if (ok && (info.st_mode & 07777) != 0700)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

} // namespace

QString RuntimeDirectory::fallbackPath()
{
    return QDir::tempPath() + QStringLiteral("/runtime-") + userName();
}

bool RuntimeDirectory::ensure()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return true;
    const QString path = fallbackPath();
    const QByteArray encoded = QFile::encodeName(path);
    // EEXIST goes on to the same check as a new folder.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    if (!isOwnPrivateFolder(encoded))
        return false;
    return qputenv("XDG_RUNTIME_DIR", encoded);
}
