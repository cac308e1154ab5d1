/*
 * Reduces a dictionary and a configuration to the options that matter for loading, and gives the
 * result equality and a hash. DictionaryPool looks dictionaries up by this key, so equal keys lead
 * to one shared object.
 */
#include "impl/DictionaryKey.h"

#include "impl/SpellCheckerConfig.h"

namespace spell_checker_impl {

DictionaryKey::DictionaryKey(const DictionaryInfo &info, const SpellCheckerConfig &config)
    : m_info(info)
    , m_caseSensitive(config.m_bCaseSensitive)
    , m_suggestPhonetic(config.m_bSuggestPhonetic)
    , m_splitContractedWords(config.m_bSplitContractedWords)
    , m_splitWords(config.m_bSplitWords)
    , m_suggestSplitWords(config.m_bSuggestSplitWords)
{
    // Clearing the options here, not in the comparison, keeps equality and hash in step. Two
    // Hunspell configurations that differ only in m_bSplitWords both end with m_splitWords false,
    // so their keys are equal.
    if (info.type() == DictionaryInfo::Hunspell) {
        m_suggestPhonetic = false;
        m_splitContractedWords = false;
        m_splitWords = false;
        m_suggestSplitWords = false;
    }
}

bool DictionaryKey::operator==(const DictionaryKey &other) const
{
    return m_info == other.m_info && m_caseSensitive == other.m_caseSensitive
           && m_suggestPhonetic == other.m_suggestPhonetic && m_splitContractedWords == other.m_splitContractedWords
           && m_splitWords == other.m_splitWords && m_suggestSplitWords == other.m_suggestSplitWords;
}

size_t DictionaryKey::hashCode(size_t seed) const
{
    return m_info.hashCode(seed) + ::qHash(m_caseSensitive, seed) + ::qHash(m_suggestPhonetic, seed)
           + ::qHash(m_splitContractedWords, seed) + ::qHash(m_splitWords, seed) + ::qHash(m_suggestSplitWords, seed);
}

size_t qHash(const DictionaryKey &key, size_t seed)
{
    return key.hashCode(seed);
}

} // namespace spell_checker_impl
