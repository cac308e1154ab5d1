#pragma once

#include "impl/cache_folder/DatabaseKey.h"

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;

namespace main_widget_impl {

// Holds the lock of one database folder of a key, from obtainDataBaseFilePathName until
// it is destroyed. A folder whose key file names another key (two keys can share a folder
// name) is passed over like a locked one; a folder without a key file is taken and given
// the key.
class DatabaseFileLocker : public QObject
{
    Q_OBJECT

public:
    DatabaseFileLocker(const DatabaseKey &key, QObject *parent);
    ~DatabaseFileLocker() override;

    const DatabaseKey &databaseKey() const { return m_databaseKey; }
    bool isLocked() const { return m_lockFile != nullptr; }

    // The database file of the lowest-numbered folder of the key that could be locked
    // (created when missing). A null string, after a critical line, when a folder cannot
    // be created or none of the folders can be locked: the profile stays closed.
    QString obtainDataBaseFilePathName();

    // The first existing folder of the key that nobody holds locked, or a null string.
    static QString findFirstExistingUnlockedDatabaseDir(const DatabaseKey &key);

private:
    DatabaseKey m_databaseKey;
    std::unique_ptr<QLockFile> m_lockFile;
};

} // namespace main_widget_impl
