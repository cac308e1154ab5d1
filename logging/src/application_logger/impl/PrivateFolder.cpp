/*
 * Makes sure that a folder exists, giving access to the owner alone when it creates the folder or
 * when the folder is the logger's own.
 */
#include "application_logger/impl/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

namespace application_logger_impl {

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

bool ensurePrivateFolder(const QString &path, bool ownFolder)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isDir()) {
        // Only group and other rights count as excess. The User flags describe the current user's
        // access and may accompany the Owner ones.
        if (ownFolder && (info.permissions() & ~(OwnerOnly | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)))
            QFile::setPermissions(path, OwnerOnly);
        return true;
    }
    const QString absolute = info.absoluteFilePath();
    const QString parent = QFileInfo(absolute).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    // The result of mkdir() is not used: a folder made by someone else in the meantime also
    // satisfies the caller.
    QDir().mkdir(absolute, OwnerOnly);
    return QFileInfo(absolute).isDir();
}

} // namespace application_logger_impl
