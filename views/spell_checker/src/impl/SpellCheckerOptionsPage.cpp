/*
 * Builds the spelling page and moves values between its controls and the profile's section.
 * buildControls() creates the widgets, pairs each check box with its config field, then lays them
 * out and connects them. load() fills the controls and save() writes them back, both looping over
 * the same pairs. These and adjustControls() use the widgets without null checks, so the controls
 * must be built first.
 */
#include "impl/SpellCheckerOptionsPage.h"

#include "impl/LanguagesWidget.h"
#include "impl/Msg.h"
#include "impl/Resources.h"
#include "impl/SpellCheckerConfig.h"

#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/layout/HorizontalFlowLayout.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QBoxLayout>
#include <QLabel>

namespace spell_checker_impl {

SpellCheckerOptionsPage::SpellCheckerOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setIcon(Resources::global().m_pageIcon);
    setTitle(Msg::spelling());
    setAutoSavePolicy(AutoSaveNever);
    // Called last, once the icon, title and save policy are set. If it builds at once,
    // buildControls() resolves to this class's override, because this constructor's body is
    // already running.
    buildNowOrWhenShown();
}

void SpellCheckerOptionsPage::buildControls()
{
    // Everything is first parented to the page; layoutControls() then moves the controls into
    // their groups.
    m_generalGroup = new MGroupBox(Msg::general_options(), this);
    m_suggestGroup = new MGroupBox(Msg::suggest_options(), this);
    m_languageDependentGroup = new MGroupBox(Msg::language_dependent_options(), this);
    m_languagesGroup = new MGroupBox(Msg::languages(), this);
    m_disableSpellChecker = new MCheckBox(Msg::disable_instant_spelling_check(), this);
    m_languagesWidget = new LanguagesWidget(profile(), this);
    m_caseSensitive = new MCheckBox(Msg::case_sensitive(), this);
    m_splitHyphenatedWords = new MCheckBox(Msg::split_hyphenated_words(), this);
    m_stripPossessives = new MCheckBox(Msg::strip_possessives(), this);
    m_checkRepeatedWords = new MCheckBox(Msg::check_repeated_words(), this);
    m_ignoreAllCapsWord = new MCheckBox(Msg::ignore_upper_case_words(), this);
    m_ignoreCappedWord = new MCheckBox(Msg::ignore_capitalized_words(), this);
    m_ignoreMixedCase = new MCheckBox(Msg::ignore_mixed_case(), this);
    m_ignoreMixedDigits = new MCheckBox(Msg::ignore_mixed_digits(), this);
    m_suggestPhonetic = new MCheckBox(Msg::suggest_phonetic(), this);
    m_suggestSplitWords = new MCheckBox(Msg::suggest_split_words(), this);
    m_maxSuggestCountLabel = new QLabel(Msg::max_words_in_suggestion_list_colon(), this);
    m_maxSuggestCount = new MSpinBox(this);
    m_splitContractedWords = new MCheckBox(Msg::split_contracted_words(), this);
    m_splitWords = new MCheckBox(Msg::split_words(), this);
    using S = SpellCheckerConfig;
    // load(), save() and connectControls() loop over these rows. A new check box needs one here,
    // or its setting is neither shown, stored nor watched for edits.
    m_flagControls = {
        {&S::m_bDisableSpellChecker, m_disableSpellChecker},
        {&S::m_bCaseSensitive, m_caseSensitive},
        {&S::m_bSplitHyphenatedWords, m_splitHyphenatedWords},
        {&S::m_bStripPossessives, m_stripPossessives},
        {&S::m_bCheckRepeatedWords, m_checkRepeatedWords},
        {&S::m_bIgnoreAllCapsWord, m_ignoreAllCapsWord},
        {&S::m_bIgnoreCappedWord, m_ignoreCappedWord},
        {&S::m_bIgnoreMixedCase, m_ignoreMixedCase},
        {&S::m_bIgnoreMixedDigits, m_ignoreMixedDigits},
        {&S::m_bSuggestSplitWords, m_suggestSplitWords},
        {&S::m_bSplitContractedWords, m_splitContractedWords},
        {&S::m_bSplitWords, m_splitWords},
        {&S::m_bSuggestPhonetic, m_suggestPhonetic},
    };
    m_maxSuggestCountLabel->setBuddy(m_maxSuggestCount);
    // Set before load() puts in a value; the default count of 6 lies inside this range.
    m_maxSuggestCount->setRange(1, 20);
    layoutControls();
    connectControls();
}

void SpellCheckerOptionsPage::layoutControls()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalY(20));
    layout->addWidget(m_disableSpellChecker);
    layout->addWidget(m_languagesGroup);
    layout->addWidget(m_generalGroup);
    layout->addWidget(m_suggestGroup);
    layout->addWidget(m_languageDependentGroup);
    // Takes up the spare height, so the groups stay at the top instead of spreading out.
    layout->addStretch(1);

    const QMargins groupMargins = dpi.dipToLogicalMargins(0, 4, 0, 0);
    auto *languages = new QHBoxLayout(m_languagesGroup);
    languages->setContentsMargins(groupMargins);
    m_languagesWidget->setParent(m_languagesGroup);
    languages->addWidget(m_languagesWidget, 1);

    auto *general = new QVBoxLayout(m_generalGroup);
    general->setContentsMargins(groupMargins);
    for (MCheckBox *checkBox : {m_caseSensitive, m_splitHyphenatedWords, m_stripPossessives, m_checkRepeatedWords,
                                m_ignoreAllCapsWord, m_ignoreCappedWord, m_ignoreMixedCase, m_ignoreMixedDigits}) {
        checkBox->setParent(m_generalGroup);
        general->addWidget(checkBox);
    }

    auto *suggest = new QVBoxLayout(m_suggestGroup);
    suggest->setContentsMargins(groupMargins);
    m_suggestSplitWords->setParent(m_suggestGroup);
    suggest->addWidget(m_suggestSplitWords);
    // This layout has no widget of its own until addLayout() below, so the label and spin box get
    // their parent directly.
    auto *count = new HorizontalFlowLayout;
    m_maxSuggestCountLabel->setParent(m_suggestGroup);
    m_maxSuggestCount->setParent(m_suggestGroup);
    count->addWidget(m_maxSuggestCountLabel);
    count->addWidget(m_maxSuggestCount);
    suggest->addLayout(count);

    auto *languageDependent = new QVBoxLayout(m_languageDependentGroup);
    languageDependent->setContentsMargins(groupMargins);
    for (MCheckBox *checkBox : {m_splitContractedWords, m_splitWords, m_suggestPhonetic}) {
        checkBox->setParent(m_languageDependentGroup);
        languageDependent->addWidget(checkBox);
    }
}

void SpellCheckerOptionsPage::connectControls()
{
    // The languages widget reports edits through its own signal, so it is connected separately and
    // left out of the watched list.
    connect(m_languagesWidget, &LanguagesWidget::changed, this, &OptionsPage::onOptionChanged);
    QList<QWidget *> controls;
    for (const FlagControl &control : std::as_const(m_flagControls))
        controls.append(control.checkBox);
    controls.append(m_maxSuggestCount);
    watchForChange(controls);
}

// Two conditions decide what is usable. With checking disabled, all four groups are off. With
// checking on but no language selected, only the languages group is on, so that a language can be
// picked; the other three follow once the list is non-empty.
void SpellCheckerOptionsPage::adjustControls()
{
    const bool enabled = !m_disableSpellChecker->isChecked();
    const bool hasLanguage = !m_languagesWidget->selectedLanguages().isEmpty();
    // Stays usable in both states, since it is the page's way to turn checking back on.
    m_disableSpellChecker->setEnabled(true);
    m_languagesGroup->setEnabled(enabled);
    for (MGroupBox *group : {m_generalGroup, m_suggestGroup, m_languageDependentGroup})
        group->setEnabled(enabled && hasLanguage);
}

void SpellCheckerOptionsPage::load(bool fromDefaults)
{
    const Profile *owner = profile();
    // A page without a profile shows the defaults as well. Loading defaults changes only the
    // controls; the profile keeps its values until save().
    const SpellCheckerConfig &section =
        fromDefaults || !owner ? SpellCheckerConfig::getDefault() : SpellCheckerConfig::getFrom(owner);
    for (const FlagControl &control : std::as_const(m_flagControls))
        control.checkBox->setChecked(section.*control.field);
    m_maxSuggestCount->setValue(section.m_maxSuggestCount);
    m_languagesWidget->setSelectedLanguages(section.m_dictionaries);
    // Must follow the updates above, as it reads the disable box and the selected languages.
    adjustControls();
}

void SpellCheckerOptionsPage::save()
{
    Profile *owner = profile();
    if (!owner)
        return;
    // A copy of the stored section: edits reach the profile only through saveTo(), and a field
    // without a control here would keep its stored value.
    SpellCheckerConfig section = SpellCheckerConfig::getFrom(owner);
    for (const FlagControl &control : std::as_const(m_flagControls))
        section.*control.field = control.checkBox->isChecked();
    section.m_maxSuggestCount = m_maxSuggestCount->value();
    // May be empty; the section stores that as its own marker and doesn't fall back to the default
    // dictionary.
    section.m_dictionaries = m_languagesWidget->selectedLanguages();
    section.saveTo(owner);
}

} // namespace spell_checker_impl
