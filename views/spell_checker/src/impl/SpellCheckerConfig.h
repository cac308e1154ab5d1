#pragma once

#include "application_config/TypedConfigSection.h"

#include <QStringList>

namespace spell_checker_impl {

// The spell checker's per-profile section "spellchecker": whether checking is on, the
// dictionaries by name, the checking and suggestion options and the suggestion count.
// An empty dictionary list is stored as "NOTSELECTED"; a missing or unreadable one
// reads as "English (USA)".
class SpellCheckerConfig : public TypedConfigSection<SpellCheckerConfig>
{
public:
    static const QString ClassName;
    static const QString DefaultDictionaryName;
    static const QString NotSelected;

    SpellCheckerConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    // Dictionary lists compare as their texts joined by ",".
    bool operator==(const SpellCheckerConfig &other) const;
    bool operator!=(const SpellCheckerConfig &other) const { return !(*this == other); }

    bool m_bDisableSpellChecker;
    bool m_bCaseSensitive;
    bool m_bSplitHyphenatedWords;
    bool m_bStripPossessives;
    bool m_bCheckRepeatedWords;
    bool m_bIgnoreAllCapsWord;
    bool m_bIgnoreCappedWord;
    bool m_bIgnoreMixedCase;
    bool m_bIgnoreMixedDigits;
    bool m_bSuggestPhonetic;
    bool m_bSuggestSplitWords;
    bool m_bSplitContractedWords;
    bool m_bSplitWords;
    QStringList m_dictionaries;
    qint32 m_maxSuggestCount;

private:
    static const auto &fields();
};

} // namespace spell_checker_impl
