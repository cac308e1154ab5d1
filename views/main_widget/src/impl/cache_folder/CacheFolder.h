#pragma once

#include "impl/cache_folder/DatabaseKey.h"

#include <QString>

namespace main_widget_impl {

// The folders of the profiles' local databases under the application data location:
// folder n of a key is the escaped folder name of the key, with "(n)" appended for n > 1.
class CacheFolder
{
public:
    static constexpr int kMaxDatabaseDirNumber = 50;
    static constexpr int kDatabaseSchemaNumber = 9;

    static QString composeCacheRootDirPath();
    static QString composeDatabaseDirPath(const DatabaseKey &key, int n);
    // Creates the folder with its missing parents; a null string when that failed. The
    // cache root and the folder are kept owner-only (0700), also when they were made
    // beforehand with a wider mode.
    static QString createDatabaseDir(const DatabaseKey &key, int n);
    // Narrows a file of a database folder to its owner (0600); false when it could not.
    static bool restrictToOwner(const QString &filePath);

    static QString databaseFilePathName(const QString &databaseDirPath);
    static QString lockFilePathName(const QString &databaseDirPath);
    // The file in a folder that names the key the folder belongs to.
    static QString keyFilePathName(const QString &databaseDirPath);

    // Letters, digits and "()-._@" stay; every other UTF-16 code unit becomes "_", its
    // value in lower-case hexadecimal and "_". The result is one path component.
    static QString escapeInvalidCharactersInPath(const QString &text);
};

} // namespace main_widget_impl
