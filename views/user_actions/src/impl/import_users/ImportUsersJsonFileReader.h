#pragma once

#include "prime/FlatSet.h"
#include "user/import_users/UserToImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace user_actions_impl {

// Reads the users of an import file: a UTF-8 JSON array of user objects. Only an
// unreadable, oversized or malformed file, or more users than one import may hold, fail
// the read; problems inside an entry are logged and skip the entry or fall back to a
// default.
class ImportUsersJsonFileReader
{
public:
    // The largest file read.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    // On success fills usersToImport, clears errorText and returns true; on failure sets
    // errorText and leaves usersToImport alone.
    static bool read(const QString &filePath, QList<UserToImport> *usersToImport, QString *errorText);
    // The same for the file's bytes.
    static bool fromJson(const QByteArray &bytes, QList<UserToImport> *usersToImport, QString *errorText);

    static QList<UserToImport> toUsersToImport(const QJsonDocument &document);
    // A null record for an entry without a user name.
    static UserToImport toUserToImport(const QJsonObject &object);
    static UserStatus statusFromString(const QString &statusName);
    static UserProperties propertiesFromJsonObject(const QJsonObject &object);
    static FlatSet<qint64> idsListFromJsonArray(const QJsonArray &array);
};

} // namespace user_actions_impl
