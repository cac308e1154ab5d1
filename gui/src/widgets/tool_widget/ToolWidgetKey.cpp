/*
 * Gives a panel an identity made of three strings and compares, hashes and prints it. The numeric
 * constructors turn ids into bracketed text up front, so the other methods work on strings alone.
 * The free qHash forwards to hashCode, which lets the key serve in QHash and QSet.
 */
#include "widgets/tool_widget/ToolWidgetKey.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace {

// An id of 42 becomes "[42]". UiPrefs recognises a profile name by these brackets as an id, so the
// two must change together.
QString bracketed(qint64 id)
{
    return QLatin1Char('[') + QString::number(id) + QLatin1Char(']');
}

} // namespace

ToolWidgetKey::ToolWidgetKey(const QString &toolWidgetName)
    : m_toolWidgetName(toolWidgetName)
{
}

ToolWidgetKey::ToolWidgetKey(const QString &toolWidgetName, const QString &profileName)
    : m_toolWidgetName(toolWidgetName)
    , m_profileName(profileName)
{
}

ToolWidgetKey::ToolWidgetKey(const QString &toolWidgetName, const QString &profileName, const QString &subKey)
    : m_toolWidgetName(toolWidgetName)
    , m_profileName(profileName)
    , m_subKey(subKey)
{
}

ToolWidgetKey::ToolWidgetKey(const QString &toolWidgetName, qint64 id)
    : m_toolWidgetName(toolWidgetName)
    , m_profileName(bracketed(id))
{
}

ToolWidgetKey::ToolWidgetKey(const QString &toolWidgetName, const QString &profileName, qint64 id)
    : m_toolWidgetName(toolWidgetName)
    , m_profileName(profileName)
    , m_subKey(bracketed(id))
{
}

// Ids 3 and 7 give the sub-key "[3.7]"; the dot keeps 1 and 23 apart from 12 and 3.
ToolWidgetKey::ToolWidgetKey(const QString &toolWidgetName, const QString &profileName, qint64 a, qint64 b)
    : m_toolWidgetName(toolWidgetName)
    , m_profileName(profileName)
    , m_subKey(QLatin1Char('[') + QString::number(a) + QLatin1Char('.') + QString::number(b) + QLatin1Char(']'))
{
}

bool ToolWidgetKey::isNull() const
{
    // Tests for null, not empty: a key built from "" is not null, although operator== finds it
    // equal to a default-constructed key.
    return m_toolWidgetName.isNull() && m_profileName.isNull() && m_subKey.isNull();
}

bool ToolWidgetKey::operator==(const ToolWidgetKey &other) const
{
    return m_toolWidgetName == other.m_toolWidgetName && m_profileName == other.m_profileName
           && m_subKey == other.m_subKey;
}

size_t ToolWidgetKey::hashCode(size_t seed) const
{
    // A sum ignores order, so keys with the same strings in swapped fields share a hash;
    // operator== still tells them apart.
    return qHash(m_toolWidgetName, seed) + qHash(m_profileName, seed) + qHash(m_subKey, seed);
}

QString ToolWidgetKey::toString() const
{
    const QString signature = QStringLiteral("QString ToolWidgetKey::toString() const");
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(signature), QString());
    helper.append(QStringLiteral("m_toolWidgetName"), m_toolWidgetName);
    helper.append(QStringLiteral("m_profileName"), m_profileName);
    helper.append(QStringLiteral("m_subKey"), m_subKey);
    return helper.toString();
}

size_t qHash(const ToolWidgetKey &key, size_t seed)
{
    return key.hashCode(seed);
}
