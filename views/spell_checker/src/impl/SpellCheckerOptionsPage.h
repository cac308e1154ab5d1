/*
 * Lets the user edit a profile's spell-checker section through check boxes, a spin box and a
 * languages widget. The page plugs into its base class through overrides for building, loading,
 * saving and adjusting. flagControls() exposes the pairing of check boxes with settings that
 * loading and saving rely on.
 */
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

    // Enables or disables the groups by the state of the disable box and the selected languages.
    void adjustControls() override;
    void load(bool fromDefaults) override;
    // Does nothing when the page has no profile.
    void save() override;

    // This and the other widget accessors return null until buildControls() has run.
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
        // A pointer to member, applied to a section as section.*field; it needs only the forward
        // declaration of SpellCheckerConfig.
        bool SpellCheckerConfig::*field;
        MCheckBox *checkBox;
    };
    const QList<FlagControl> &flagControls() const { return m_flagControls; }

private:
    void buildControls() override;
    void layoutControls();
    void connectControls();

    // The widgets are children of the page or of one of its groups, so Qt's parent ownership
    // deletes them.
    MGroupBox *m_generalGroup = nullptr;
    MGroupBox *m_suggestGroup = nullptr;
    MGroupBox *m_languageDependentGroup = nullptr;
    MGroupBox *m_languagesGroup = nullptr;
    MCheckBox *m_disableSpellChecker = nullptr;
    LanguagesWidget *m_languagesWidget = nullptr;
    MCheckBox *m_caseSensitive = nullptr;
    MCheckBox *m_splitHyphenatedWords = nullptr;
    MCheckBox *m_stripPossessives = nullptr;
    MCheckBox *m_checkRepeatedWords = nullptr;
    MCheckBox *m_ignoreAllCapsWord = nullptr;
    MCheckBox *m_ignoreCappedWord = nullptr;
    MCheckBox *m_ignoreMixedCase = nullptr;
    MCheckBox *m_ignoreMixedDigits = nullptr;
    MCheckBox *m_suggestPhonetic = nullptr;
    MCheckBox *m_suggestSplitWords = nullptr;
    QLabel *m_maxSuggestCountLabel = nullptr;
    MSpinBox *m_maxSuggestCount = nullptr;
    MCheckBox *m_splitContractedWords = nullptr;
    MCheckBox *m_splitWords = nullptr;
    // Empty until buildControls() fills it.
    QList<FlagControl> m_flagControls;
};

} // namespace spell_checker_impl
