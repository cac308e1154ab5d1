/*
 * Keeps one table of mappable user properties and derives from it the key list, the default
 * mapping and the set of keys that a fresh mapping holds. A mapping starts with each key of the
 * table and an empty name, and inserts then replace those names. The byte form is a flat run of
 * key and name pairs, which is laid over such a fresh mapping when read.
 */
#include "DirectoryFieldMapping.h"

#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QStringList>

namespace {
// One row of the table below; adding a row extends the key list, the default mapping and the fresh
// mapping together.
struct MappableKey
{
    UserPropertyKey::Value key;
    // Plain Latin-1 text; an empty string means that the default mapping fills this property from
    // no attribute.
    const char *defaultAttributeName;
};

// In the order of the mapping page, with the attribute names of the default mapping.
const MappableKey kMappableKeys[] = {
    {UserPropertyKey::FirstName, "givenName"},
    {UserPropertyKey::MiddleName, "initials"},
    {UserPropertyKey::LastName, "sn"},
    {UserPropertyKey::Title, ""},
    {UserPropertyKey::UserAvatar, "thumbnailPhoto"},
    {UserPropertyKey::Nickname, "displayName"},
    {UserPropertyKey::DateOfBirth, ""},
    {UserPropertyKey::JobTitle, "title"},
    {UserPropertyKey::JobDepartment, "department"},
    {UserPropertyKey::JobDescription, ""},
    {UserPropertyKey::PhoneNumbers, "telephoneNumber"},
    {UserPropertyKey::EmailAddresses, "mail"},
    {UserPropertyKey::SocialProfileUrls, ""},
    {UserPropertyKey::PostalAddresses, "streetAddress"},
};
} // namespace

DirectoryFieldMapping::DirectoryFieldMapping()
{
    // Entering the keys up front lets two mappings compare equal when neither names an attribute
    // for a key, since map equality also compares the keys.
    for (const MappableKey &entry : kMappableKeys)
        m_map.insert(entry.key, QString());
}

const QList<UserPropertyKey> &DirectoryFieldMapping::userPropertyKeys()
{
    // Built once, on the first call, and shared by later callers. It is needed because m_map sorts
    // by key and so loses the table's order.
    static const QList<UserPropertyKey> keys = [] {
        QList<UserPropertyKey> list;
        for (const MappableKey &entry : kMappableKeys)
            list.append(entry.key);
        return list;
    }();
    return keys;
}

DirectoryFieldMapping DirectoryFieldMapping::defaultValue()
{
    DirectoryFieldMapping mapping;
    // Each insert replaces the empty name that the constructor stored under the same key.
    for (const MappableKey &entry : kMappableKeys)
        mapping.insert(entry.key, QString::fromLatin1(entry.defaultAttributeName));
    return mapping;
}

QByteArray DirectoryFieldMapping::toByteArray() const
{
    ArgList args;
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
        // The key is written as 16 bits, so its number must fit a short; fromByteArray() reads the
        // same width.
        args.appendInt16(short(it.key().value()));
        args.appendString(it.value());
    }
    return args.data();
}

DirectoryFieldMapping DirectoryFieldMapping::fromByteArray(const QByteArray &bytes)
{
    DirectoryFieldMapping result;
    ArgReader reader(bytes);
    while (reader.hasNext()) {
        const short key = reader.nextInt16();
        const QString attributeName = reader.nextString();
        // Tested after both reads, so a pair that breaks off after its key is not inserted.
        if (reader.hasError())
            break;
        // Keys absent from the bytes keep their empty name, and a repeated key ends with its last
        // name.
        result.insert(UserPropertyKey::fromInt(key), attributeName);
    }
    // One bad pair discards the good ones before it too: the caller gets a mapping without
    // attribute names, not a partial one.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return DirectoryFieldMapping();
    }
    return result;
}

QString DirectoryFieldMapping::toString() const
{
    QStringList entries;
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        entries.append(it.key().name() + u'=' + it.value());
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + u'[' + entries.join(QStringLiteral(", "))
           + u']';
}
