/*
 * Picks a database folder for a key and holds it through a lock file. Folders are tried from
 * number 1 upwards, and one is taken when its lock can be had and its key file is missing or holds
 * the same key. The locker reads or writes the key file only after it has the lock, which lasts as
 * long as m_lockFile. The static search looks at existing folders in the same order but keeps no
 * lock.
 */
#include "impl/cache_folder/DatabaseFileLocker.h"

#include "impl/cache_folder/CacheFolder.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace main_widget_impl {

namespace {

// The key file stays far below this; anything larger is no key of ours.
constexpr qint64 kMaxKeyFileSize = 64 * 1024;

// Missing is kept apart from OtherKey, because a folder without a key file may be taken.
enum class KeyFileState { Missing, SameKey, OtherKey };

KeyFileState readKeyFile(const QString &databaseDirPath, const DatabaseKey &key)
{
    QFile file(CacheFolder::keyFilePathName(databaseDirPath));
    if (!file.exists())
        return KeyFileState::Missing;
    // A key file that cannot be opened counts as another key, so its folder is not taken over by
    // mistake.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxKeyFileSize)
        return KeyFileState::OtherKey;
    DatabaseKey stored;
    if (!DatabaseKey::fromKeyFileContent(file.readAll(), &stored))
        return KeyFileState::OtherKey;
    return stored == key ? KeyFileState::SameKey : KeyFileState::OtherKey;
}

void writeKeyFile(const QString &databaseDirPath, const DatabaseKey &key)
{
    // QSaveFile replaces the file at commit(), so a failed write leaves no half-written key, which
    // would later read as OtherKey and shut the owner out of its folder.
    QSaveFile file(CacheFolder::keyFilePathName(databaseDirPath));
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(key.toKeyFileContent()) < 0 || !file.commit())
        qWarning().noquote() << "Cannot write the database key file in" << databaseDirPath;
}

} // namespace

DatabaseFileLocker::DatabaseFileLocker(const DatabaseKey &key, QObject *parent)
    : QObject(parent)
    , m_databaseKey(key)
{
}

DatabaseFileLocker::~DatabaseFileLocker() = default;

QString DatabaseFileLocker::obtainDataBaseFilePathName()
{
    // A lock from an earlier call goes first; otherwise this object would find its own folder
    // locked and move on to the next number.
    m_lockFile.reset();
    for (int n = 1; n <= CacheFolder::kMaxDatabaseDirNumber; ++n) {
        const QString dirPath = CacheFolder::createDatabaseDir(m_databaseKey, n);
        if (dirPath.isNull()) {
            qCritical().noquote() << "Cannot create cache directory.";
            return QString();
        }
        m_lockFile = std::make_unique<QLockFile>(CacheFolder::lockFilePathName(dirPath));
        m_lockFile->removeStaleLockFile();
        if (m_lockFile->tryLock(0)) {
            CacheFolder::restrictToOwner(CacheFolder::lockFilePathName(dirPath));
            // Checked under the lock, so that no other process writes the key meanwhile.
            const KeyFileState state = readKeyFile(dirPath, m_databaseKey);
            if (state == KeyFileState::Missing)
                writeKeyFile(dirPath, m_databaseKey);
            if (state == KeyFileState::SameKey)
                CacheFolder::restrictToOwner(CacheFolder::keyFilePathName(dirPath));
            if (state != KeyFileState::OtherKey)
                return CacheFolder::databaseFilePathName(dirPath);
        }
        // Frees a folder of another key before the next is tried, and leaves isLocked() false
        // after the last.
        m_lockFile.reset();
    }
    qCritical().noquote() << "Cannot obtain database lock.";
    return QString();
}

QString DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(const DatabaseKey &key)
{
    for (int n = 1; n <= CacheFolder::kMaxDatabaseDirNumber; ++n) {
        const QString dirPath = CacheFolder::composeDatabaseDirPath(key, n);
        if (!QFileInfo(dirPath).isDir())
            continue;
        if (readKeyFile(dirPath, key) == KeyFileState::OtherKey)
            continue;
        const QString lockPath = CacheFolder::lockFilePathName(dirPath);
        QLockFile lockFile(lockPath);
        lockFile.removeStaleLockFile();
        // The file of a held lock survives the removal above, so one that is still there means the
        // folder is in use. The answer is a snapshot: another process may lock the folder right
        // afterwards.
        if (!QFileInfo::exists(lockPath))
            return dirPath;
    }
    return QString();
}

} // namespace main_widget_impl
