/*
 * Finds or creates a directory that belongs to the effective user and that group and others cannot
 * write to. PrivateFolder::obtain tries the wanted path, then the same folder name under the
 * runtime directory; each try goes through prepare, which creates what is absent and then checks
 * the result, while isUsable only checks.
 */
#include "impl/PrivateFolder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text_message_editor_view_impl {

namespace {

bool isPrivateDirectory(const QByteArray &path)
{
    // lstat does not follow links, so a symbolic link at the path fails the S_ISDIR test even when
    // it points to a suitable directory.
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0
        && ::access(path.constData(), W_OK | X_OK) == 0;
}

bool prepare(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // EEXIST means something took the name after the lstat; the check below decides whether it
        // will do.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return isPrivateDirectory(native);
}

} // namespace

bool PrivateFolder::isUsable(const QString &path)
{
    return isPrivateDirectory(QFile::encodeName(path));
}

QString PrivateFolder::obtain(const QString &path)
{
    if (prepare(path))
        return path;
    qWarning().noquote() << "Folder is not private, not used:" << path;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty()) {
        const QString fallback = QDir(runtimeDir).absoluteFilePath(QFileInfo(path).fileName());
        if (prepare(fallback))
            return fallback;
    }
    qCritical().noquote() << "No private folder for temporary files:" << path;
    return QString();
}

} // namespace text_message_editor_view_impl
