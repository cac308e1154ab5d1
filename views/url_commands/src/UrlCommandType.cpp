/*
 * Maps command types to the names used in links and back. One table of camel-case names feeds
 * everything: the wire names are derived from it by position, and all() takes its values from it.
 * fromName() has no lookup of its own but compares the text with name() for each known type.
 */
#include "UrlCommandType.h"

#include "EnumNameTable.h"
#include "prime/StringUtil.h"

#include <QDebug>
#include <QStringList>

namespace {

// A new type needs a row here, or name() falls back to its number and fromName() cannot find it.
constexpr EnumNameEntry<UrlCommandType::Value> kNames[] = {
    {UrlCommandType::Undefined, "Undefined"},
    {UrlCommandType::Activate, "Activate"},
    {UrlCommandType::Login, "Login"},
    {UrlCommandType::SelfRegistration, "SelfRegistration"},
};

// The camel-case name split into words, joined with "-" and in lower case.
QString wireNameOf(const char *camelCaseName)
{
    return StringUtil::splitCamelCase(QString::fromLatin1(camelCaseName)).join(QLatin1Char('-')).toLower();
}

// Built once, on first use. The list must keep the order of kNames, since name() uses a row's
// index there to pick the entry here.
const QList<QString> &wireNames()
{
    static const QList<QString> names = [] {
        QList<QString> list;
        for (const auto &entry : kNames)
            list.append(wireNameOf(entry.name));
        return list;
    }();
    return names;
}

} // namespace

QString UrlCommandType::name() const
{
    for (qsizetype i = 0; i < qsizetype(std::size(kNames)); ++i) {
        if (kNames[i].value == m_value)
            return wireNames().at(i);
    }
    // Reached only by a value without a row in the table; a value of 7, for example, would give
    // "7".
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

UrlCommandType UrlCommandType::fromName(const QString &name)
{
    for (const UrlCommandType type : all()) {
        if (type.name() == name)
            return type;
    }
    qCritical().noquote() << QStringLiteral("Unexpected name: ") + name;
    return Undefined;
}

const FlatSet<UrlCommandType> &UrlCommandType::all()
{
    static const FlatSet<UrlCommandType> retVal(enum_name_table::values<UrlCommandType>(kNames));
    return retVal;
}
