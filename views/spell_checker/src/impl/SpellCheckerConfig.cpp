/*
 * Maps the spell checker's settings to and from Opts through one table that gives each setting its
 * key, member and default. Construction, reading, writing and comparison all go through that
 * table, so a new setting needs a member and a row there. The dictionary list has its own codec,
 * because it must tell a deliberately empty selection from one that was never stored.
 */
#include "impl/SpellCheckerConfig.h"

#include "application_config/ConfigSectionFields.h"
#include "prime/CsvUtil.h"

namespace spell_checker_impl {

const QString SpellCheckerConfig::ClassName = QStringLiteral("spell_checker_impl::SpellCheckerConfig");
const QString SpellCheckerConfig::DefaultDictionaryName = QStringLiteral("English (USA)");
const QString SpellCheckerConfig::NotSelected = QStringLiteral("NOTSELECTED");

namespace {

// The dictionary list as one line of comma-separated names.
struct DictionaryListCodec
{
    static void put(Opts *opts, const QString &key, const QStringList &names)
    {
        // The marker keeps an empty selection distinct from a missing key; without it, get() would
        // turn a cleared list back into the default.
        opts->putString(key, names.isEmpty() ? SpellCheckerConfig::NotSelected : CsvUtil::toCsv(names));
    }

    static QStringList get(const Opts &opts, const QString &key, const QStringList &defaultValue)
    {
        const QString text = opts.getString(key, QString());
        // Tested before the CSV parsing, since otherwise the marker would be taken for a
        // dictionary name.
        if (text == SpellCheckerConfig::NotSelected)
            return {};
        QStringList names;
        // A malformed line leaves the list empty, which gives the default.
        CsvUtil::fromCsv(text, &names);
        return names.isEmpty() ? defaultValue : names;
    }

    // Order counts: A,B and B,A compare as different.
    static bool equal(const QStringList &a, const QStringList &b)
    {
        return a.join(QLatin1Char(',')) == b.join(QLatin1Char(','));
    }
};

} // namespace

// The return type is deduced, so this definition must stay above the functions that call it. The
// table is built on the first call and copies DefaultDictionaryName then.
const auto &SpellCheckerConfig::fields()
{
    using namespace config_section_fields;
    using S = SpellCheckerConfig;
    // Stored in this order: the count comes before the dictionaries.
    static const auto table = std::make_tuple(
        field("m_bDisableSpellChecker", &S::m_bDisableSpellChecker, false),
        field("m_bCaseSensitive", &S::m_bCaseSensitive, true),
        field("m_bSplitHyphenatedWords", &S::m_bSplitHyphenatedWords, true),
        field("m_bStripPossessives", &S::m_bStripPossessives, false),
        field("m_bCheckRepeatedWords", &S::m_bCheckRepeatedWords, true),
        field("m_bIgnoreAllCapsWord", &S::m_bIgnoreAllCapsWord, false),
        field("m_bIgnoreCappedWord", &S::m_bIgnoreCappedWord, false),
        field("m_bIgnoreMixedCase", &S::m_bIgnoreMixedCase, false),
        field("m_bIgnoreMixedDigits", &S::m_bIgnoreMixedDigits, false),
        field("m_bSuggestPhonetic", &S::m_bSuggestPhonetic, false),
        field("m_bSuggestSplitWords", &S::m_bSuggestSplitWords, true),
        field("m_bSplitContractedWords", &S::m_bSplitContractedWords, false),
        field("m_bSplitWords", &S::m_bSplitWords, false),
        field("m_maxSuggestCount", &S::m_maxSuggestCount, 6),
        field<DictionaryListCodec>("m_dictionaries", &S::m_dictionaries, QStringList{DefaultDictionaryName}));
    return table;
}

SpellCheckerConfig::SpellCheckerConfig()
    : TypedConfigSection(QStringLiteral("spellchecker"))
{
    // The members have no initializers of their own; reading an empty Opts fills them with the
    // table's defaults.
    fromOpts(Opts());
}

Opts SpellCheckerConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void SpellCheckerConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool SpellCheckerConfig::operator==(const SpellCheckerConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}

} // namespace spell_checker_impl
