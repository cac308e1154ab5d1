/*
 * Gives DictionaryInfo value equality and a matching hash, so that it can form part of a hash key.
 * Both cover the same five fields; equal objects must hash alike, so never hash a field that the
 * comparison leaves out.
 */
#include "impl/DictionaryInfo.h"

namespace spell_checker_impl {

// An object built here counts as non-null even when its file paths are empty.
DictionaryInfo::DictionaryInfo(const QString &name, const QString &dictFilePathName,
                               const QString &additionalFilePathName, DictionaryType type)
    : m_isNull(false)
    , m_name(name)
    , m_dictFilePathName(dictFilePathName)
    , m_additionalFilePathName(additionalFilePathName)
    , m_type(type)
{
}

bool DictionaryInfo::operator==(const DictionaryInfo &other) const
{
    return m_isNull == other.m_isNull && m_name == other.m_name && m_dictFilePathName == other.m_dictFilePathName
           && m_additionalFilePathName == other.m_additionalFilePathName && m_type == other.m_type;
}

size_t DictionaryInfo::hashCode(size_t seed) const
{
    return ::qHash(m_isNull, seed) + ::qHash(m_name, seed) + ::qHash(m_dictFilePathName, seed)
           + ::qHash(m_additionalFilePathName, seed) + ::qHash(int(m_type), seed);
}

size_t qHash(const DictionaryInfo &info, size_t seed)
{
    return info.hashCode(seed);
}

} // namespace spell_checker_impl
