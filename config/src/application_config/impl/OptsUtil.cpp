/*
 * Moves option trees and single values through QSettings. writeString and deleteKey each end in
 * syncAndCheck, while write leaves the sync to its caller, so that several trees can share one.
 */
#include "application_config/impl/OptsUtil.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace application_config_core_impl {

namespace {

// Joins list items with a comma and one blank, so an unquoted a,b is returned as "a, b".
QString valueText(const QVariant &value)
{
    // A hand-edited value with unquoted commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    return value.toString();
}

} // namespace

void OptsUtil::write(const QString &key, const Opts &opts, QSettings *settings)
{
    // Clears the whole old group first; otherwise stored keys that are no longer in opts would
    // survive.
    settings->remove(key);
    settings->beginGroup(key);
    for (const auto &e : opts.values().entries())
        settings->setValue(e.key, e.value);
    // The group is still open, so a child's key is relative to it: tree "t" with child "c" holding
    // "k" is stored as "t/c/k".
    for (const auto &e : opts.children().entries())
        write(e.key, *e.value, settings);
    settings->endGroup();
}

Opts OptsUtil::read(const QString &key, QSettings *settings)
{
    Opts opts;
    settings->beginGroup(key);
    // allKeys() also lists the keys of nested groups, as paths such as "c/k", so one loop covers
    // the whole subtree.
    const QStringList keys = settings->allKeys();
    for (const QString &k : keys)
        opts.putString(k, valueText(settings->value(k)));
    settings->endGroup();
    return opts;
}

QString OptsUtil::readString(const QString &group, const QString &key, const QString &defaultValue)
{
    QSettings settings;
    const QString fullKey = group + QLatin1Char('/') + key;
    // A stored empty value is returned as it is; the default stands in only for a missing key.
    return settings.contains(fullKey) ? valueText(settings.value(fullKey)) : defaultValue;
}

bool OptsUtil::writeString(const QString &group, const QString &key, const QString &value)
{
    QSettings settings;
    settings.setValue(group + QLatin1Char('/') + key, value);
    return syncAndCheck(&settings);
}

QStringList OptsUtil::enumKeys(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    QStringList result;
    const QStringList keys = settings.allKeys();
    for (const QString &k : keys) {
        // Keys "a/x" and "a/y" both reduce to "a", which is listed once.
        const QString first = k.section(QLatin1Char('/'), 0, 0);
        if (!result.contains(first))
            result.append(first);
    }
    settings.endGroup();
    return result;
}

bool OptsUtil::deleteKey(const QString &key)
{
    QSettings settings;
    settings.remove(key);
    return syncAndCheck(&settings);
}

bool OptsUtil::createPrivateSettingsFile(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        return true;
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return false;
    // Mode 0600 holds from the moment of creation. O_EXCL refuses a file that appeared after the
    // check above, and that case, EEXIST, counts as success.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

bool OptsUtil::syncAndCheck(QSettings *settings)
{
    // Made private before the first byte is written; the store's atomic rewrite keeps
    // the permissions of the file it replaces.
    if (!createPrivateSettingsFile(settings->fileName()))
        qCritical() << "Cannot create the settings file" << settings->fileName() << ":" << std::strerror(errno);
    // Runs even when the file could not be created beforehand; the status after the sync alone
    // decides the result.
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    qCritical() << "Cannot write the settings file" << settings->fileName() << "; status:" << settings->status();
    return false;
}

void OptsUtil::restrictSettingsFileToOwner()
{
    const QString fileName = QSettings().fileName();
    // A missing file is no error here, since syncAndCheck creates it with owner-only access before
    // writing.
    if (QFile::exists(fileName) && !QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qCritical() << "Cannot restrict the permissions of" << fileName;
}

} // namespace application_config_core_impl
