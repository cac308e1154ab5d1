/*
 * Turns a JSON file into user records for a bulk import. Control runs one way: read checks the
 * size and loads the bytes, fromJson parses them and checks the count, toUsersToImport walks the
 * array, and toUserToImport builds one record with the helpers for status, properties and ids.
 * Results leave through the pointers passed in, and the caller's list is assigned only after both
 * limits have held. The class has no data members, so the start page can call it from a pool
 * thread.
 */
#include "impl/import_users/ImportUsersJsonFileReader.h"

#include "misc/FileUtil.h"
#include "user/import_users/ImportUsersRequest.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cmath>
#include <string_view>

namespace user_actions_impl {

namespace {

// Keys are looked up as exact text: one in other letter case counts as missing.
constexpr std::string_view userNameKey = "user_name";
constexpr std::string_view passwordKey = "password";
constexpr std::string_view statusKey = "status";
constexpr std::string_view isAdminKey = "is_admin";
constexpr std::string_view propertiesKey = "properties";
constexpr std::string_view regularInRoomsKey = "regular_in_rooms";
constexpr std::string_view moderatorInRoomsKey = "moderator_in_rooms";
// The keys from here on are read from the nested object under "properties", not from the user
// object itself.
constexpr std::string_view propertyTitleKey = "title";
constexpr std::string_view propertyFirstNameKey = "first_name";
constexpr std::string_view propertyLastNameKey = "last_name";
constexpr std::string_view propertyMiddleNameKey = "middle_name";
constexpr std::string_view propertyNicknameKey = "nickname";
constexpr std::string_view propertyDateOfBirthKey = "date_of_birth";
constexpr std::string_view propertyJobTitleKey = "job_title";
constexpr std::string_view propertyJobDepartmentKey = "job_department";
constexpr std::string_view propertyJobDescriptionKey = "job_description";
constexpr std::string_view propertyEmailAddressKey = "email_address";
constexpr std::string_view propertyPhoneNumberKey = "phone_number";
constexpr std::string_view propertySocialProfile_urlKey = "social_profile_url";
constexpr std::string_view propertyPostalAddressKey = "postal_address";

// The length goes along with the pointer because a string_view need not end in a zero byte. An
// absent key gives an undefined QJsonValue, which the conversions in the callers turn into their
// defaults.
QJsonValue valueOf(const QJsonObject &object, std::string_view key)
{
    return object.value(QLatin1String(key.data(), qsizetype(key.size())));
}

// A value of another type reads as empty, just like a missing key: the number 12 gives an empty
// string, not "12".
QString stringOf(const QJsonObject &object, std::string_view key)
{
    return valueOf(object, key).toString();
}

// Split at every comma with the blanks around it; empty parts dropped.
QStringList listOf(const QJsonObject &object, std::string_view key)
{
    // Static, so the pattern is built once. For example, "111 , 222,,333" is cut into 111, 222, an
    // empty part and 333, of which three remain.
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    return stringOf(object, key).split(separator, Qt::SkipEmptyParts);
}

FlatSet<qint64> idsOf(const QJsonObject &object, std::string_view key)
{
    // A missing key or a value that is no array gives an empty set without a log entry; bad
    // entries inside an array are logged one by one.
    const QJsonValue value = valueOf(object, key);
    return value.isArray() ? ImportUsersJsonFileReader::idsListFromJsonArray(value.toArray()) : FlatSet<qint64>();
}

// The bounds lie a little inside the limits of qint64, about 9.223e18, because its maximum has no
// exact double and would round up to 2^63, which no longer fits.
bool isInInt64Range(double value)
{
    return std::isfinite(value) && value >= -9.2e18 && value <= 9.2e18;
}

} // namespace

bool ImportUsersJsonFileReader::read(const QString &filePath, QList<UserToImport> *usersToImport, QString *errorText)
{
    const QFileInfo info(filePath);
    // Checked before the read so that an oversized file is not loaded into memory. Exactly 4 MiB
    // still passes. A path that is no regular file skips this check and goes on to readAll.
    if (info.isFile() && info.size() > MaxFileSize) {
        *errorText = QStringLiteral("The file is larger than %1 MiB: %2").arg(MaxFileSize / (1024 * 1024)).arg(filePath);
        return false;
    }
    QByteArray bytes;
    if (!FileUtil::readAll(filePath, &bytes)) {
        *errorText = QStringLiteral("Cannot read file: ") + filePath;
        return false;
    }
    // The file may have grown between the check and the read.
    if (bytes.size() > MaxFileSize) {
        *errorText = QStringLiteral("The file is larger than %1 MiB: %2").arg(MaxFileSize / (1024 * 1024)).arg(filePath);
        return false;
    }
    // On its own failures fromJson sets errorText, so the result is passed on as it is.
    return fromJson(bytes, usersToImport, errorText);
}

bool ImportUsersJsonFileReader::fromJson(const QByteArray &bytes, QList<UserToImport> *usersToImport,
                                         QString *errorText)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *errorText = QStringLiteral("Json parse error: ") + parseError.errorString();
        return false;
    }
    // Parsed into a local list first, so the caller's list keeps its content when there are too
    // many users.
    QList<UserToImport> users = toUsersToImport(document);
    if (users.size() > client_server_protocol::ImportUsersRequest::MaxUsersToImport) {
        *errorText = QStringLiteral("The file holds %1 users; at most %2 can be imported at once.")
                         .arg(users.size())
                         .arg(client_server_protocol::ImportUsersRequest::MaxUsersToImport);
        return false;
    }
    *usersToImport = std::move(users);
    // Removes a message left in the caller's string by an earlier failure.
    errorText->clear();
    return true;
}

QList<UserToImport> ImportUsersJsonFileReader::toUsersToImport(const QJsonDocument &document)
{
    QList<UserToImport> users;
    // If the root is an object instead of an array, array() returns an empty array and the result
    // is an empty list.
    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        // Numbers, strings and other stray elements are passed over; the entries after them are
        // still read.
        if (!element.isObject())
            continue;
        UserToImport user = toUserToImport(element.toObject());
        if (!user.isNull())
            users.append(std::move(user));
        // Past the bound the read fails anyway; the count only has to show it.
        if (users.size() > client_server_protocol::ImportUsersRequest::MaxUsersToImport)
            break;
    }
    return users;
}

// Only the user name is required; each other field has a default. The name is trimmed, so one made
// of blanks counts as missing, while the password keeps its blanks.
UserToImport ImportUsersJsonFileReader::toUserToImport(const QJsonObject &object)
{
    const QString userName = stringOf(object, userNameKey).trimmed();
    if (userName.isEmpty()) {
        qCritical() << "user object doesn't have a user name property";
        return UserToImport();
    }
    const QString password = stringOf(object, passwordKey);
    const UserStatus status = statusFromString(stringOf(object, statusKey));
    // Only the JSON value true makes an administrator; the string "true" or the number 1 gives
    // false.
    const bool isAdmin = valueOf(object, isAdminKey).toBool(false);
    // toObject() returns an empty object when the key is missing or holds another type, so the
    // properties are then built from empty strings.
    const UserProperties properties = propertiesFromJsonObject(valueOf(object, propertiesKey).toObject());
    return UserToImport(userName, password, status, isAdmin, properties, idsOf(object, regularInRoomsKey),
                        idsOf(object, moderatorInRoomsKey));
}

// Letter case does not matter: "Suspended" and "SUSPENDED" give the same status. A missing key or
// a value that is no string arrives here as an empty name, which gets a warning, while an unknown
// name is logged as an error.
UserStatus ImportUsersJsonFileReader::statusFromString(const QString &statusName)
{
    if (statusName.isEmpty()) {
        qWarning() << "statusName is empty";
        return UserStatus::Active;
    }
    const QString lower = statusName.toLower();
    if (lower == QLatin1String("active"))
        return UserStatus::Active;
    if (lower == QLatin1String("suspended"))
        return UserStatus::Suspended;
    if (lower == QLatin1String("deletioninprogress"))
        return UserStatus::DeletionInProgress;
    qCritical() << "Unexpected user status name:" << statusName;
    return UserStatus::Active;
}

UserProperties ImportUsersJsonFileReader::propertiesFromJsonObject(const QJsonObject &object)
{
    UserProperties properties;
    properties.setTitle(stringOf(object, propertyTitleKey));
    properties.setFirstName(stringOf(object, propertyFirstNameKey));
    properties.setLastName(stringOf(object, propertyLastNameKey));
    properties.setMiddleName(stringOf(object, propertyMiddleNameKey));
    properties.setNickname(stringOf(object, propertyNicknameKey));
    // The month comes first: "03/04/1990" is the 4th of March. Text in another form, such as
    // "1990-03-04", or no text gives an invalid QDate.
    properties.setDateOfBirth(QDate::fromString(stringOf(object, propertyDateOfBirthKey), QStringLiteral("MM/dd/yyyy")));
    properties.setJobTitle(stringOf(object, propertyJobTitleKey));
    properties.setJobDepartment(stringOf(object, propertyJobDepartmentKey));
    properties.setJobDescription(stringOf(object, propertyJobDescriptionKey));
    properties.setEmailAddress(stringOf(object, propertyEmailAddressKey));
    // The last three properties hold several values in one comma-separated string. A JSON array
    // here would read as empty, since listOf starts from stringOf.
    properties.setPhoneNumbers(listOf(object, propertyPhoneNumberKey));
    properties.setSocialProfileUrls(listOf(object, propertySocialProfile_urlKey));
    properties.setPostalAddresses(listOf(object, propertyPostalAddressKey));
    return properties;
}

FlatSet<qint64> ImportUsersJsonFileReader::idsListFromJsonArray(const QJsonArray &array)
{
    QList<qint64> ids;
    for (const QJsonValue &element : array) {
        // Stays false unless a conversion runs and succeeds, so a double such as 1e19 ends in the
        // log branch, like text that is no number. A string of digits such as "42" does convert,
        // by way of QVariant.
        bool ok = false;
        qint64 id = 0;
        // A double outside the range of qint64 has no integer form to convert to.
        if (!element.isDouble() || isInInt64Range(element.toDouble()))
            id = element.toVariant().toLongLong(&ok);
        if (ok)
            ids.append(id);
        else
            qCritical() << "invalid id entry occurred:" << element;
    }
    return FlatSet<qint64>(ids);
}

} // namespace user_actions_impl
