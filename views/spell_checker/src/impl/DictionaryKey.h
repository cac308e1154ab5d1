#pragma once

#include "impl/DictionaryInfo.h"

namespace spell_checker_impl {

class SpellCheckerConfig;

// A loaded dictionary's identity: the dictionary and the options that change how it
// is built. Hunspell dictionaries take only the case option, so configurations that
// differ in the others share one.
class DictionaryKey
{
public:
    DictionaryKey() = default;
    DictionaryKey(const DictionaryInfo &info, const SpellCheckerConfig &config);

    const DictionaryInfo &info() const { return m_info; }
    bool isCaseSensitive() const { return m_caseSensitive; }
    bool isSuggestPhonetic() const { return m_suggestPhonetic; }
    bool isSplitContractedWords() const { return m_splitContractedWords; }
    bool isSplitWords() const { return m_splitWords; }
    bool isSuggestSplitWords() const { return m_suggestSplitWords; }

    bool operator==(const DictionaryKey &other) const;
    bool operator!=(const DictionaryKey &other) const { return !(*this == other); }
    size_t hashCode(size_t seed) const;

private:
    DictionaryInfo m_info;
    bool m_caseSensitive = false;
    bool m_suggestPhonetic = false;
    bool m_splitContractedWords = false;
    bool m_splitWords = false;
    bool m_suggestSplitWords = false;
};

size_t qHash(const DictionaryKey &key, size_t seed = 0);

} // namespace spell_checker_impl
