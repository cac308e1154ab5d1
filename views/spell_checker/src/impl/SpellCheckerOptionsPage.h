#pragma once

#include "OptionsPage.h"

#include <QList>

class MCheckBox;
class MGroupBox;
class MSpinBox;
class QLabel;

namespace spell_checker_impl {

class LanguagesWidget;
class SpellCheckerConfig;

// The "Spelling" page: checking on or off, the languages, and the checking and
// suggestion options of the profile's spell-checker section. Changes wait for OK or
// Apply.
class SpellCheckerOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit SpellCheckerOptionsPage(OptionsWidget *optionsWidget);

    void adjustControls() override;
    void load(bool fromDefaults) override;
    void save() override;

    MCheckBox *disableCheckBox() const { return m_disableSpellChecker; }
    LanguagesWidget *languagesWidget() const { return m_languagesWidget; }
    MGroupBox *languagesGroup() const { return m_languagesGroup; }
    MGroupBox *generalGroup() const { return m_generalGroup; }
    MGroupBox *suggestGroup() const { return m_suggestGroup; }
    MGroupBox *languageDependentGroup() const { return m_languageDependentGroup; }
    MSpinBox *maxSuggestCountSpinBox() const { return m_maxSuggestCount; }
    // The thirteen check boxes by the section field they edit, in page order.
    struct FlagControl
    {
        bool SpellCheckerConfig::*field;
        MCheckBox *checkBox;
    };
    const QList<FlagControl> &flagControls() const { return m_flagControls; }

private:
    void layoutControls();
    void connectControls();

    MGroupBox *m_generalGroup;
    MGroupBox *m_suggestGroup;
    MGroupBox *m_languageDependentGroup;
    MGroupBox *m_languagesGroup;
    MCheckBox *m_disableSpellChecker;
    LanguagesWidget *m_languagesWidget;
    MCheckBox *m_caseSensitive;
    MCheckBox *m_splitHyphenatedWords;
    MCheckBox *m_stripPossessives;
    MCheckBox *m_checkRepeatedWords;
    MCheckBox *m_ignoreAllCapsWord;
    MCheckBox *m_ignoreCappedWord;
    MCheckBox *m_ignoreMixedCase;
    MCheckBox *m_ignoreMixedDigits;
    MCheckBox *m_suggestPhonetic;
    MCheckBox *m_suggestSplitWords;
    QLabel *m_maxSuggestCountLabel;
    MSpinBox *m_maxSuggestCount;
    MCheckBox *m_splitContractedWords;
    MCheckBox *m_splitWords;
    QList<FlagControl> m_flagControls;
};

} // namespace spell_checker_impl
