#pragma once

#include "TextMessageEditorSpellChecker.h"

class Profile;
class SpellChecker;

namespace text_message_editor_view_impl {

// The edit control's spelling over the profile's one spell checker.
class TextMessageEditorSpellCheckerImpl : public TextMessageEditorSpellChecker
{
    Q_OBJECT

public:
    TextMessageEditorSpellCheckerImpl(Profile *profile, QObject *parent);

    bool isEnabled() const override;
    bool isWordCorrect(const QString &word) const override;
    QStringList suggestionList(const QString &word) const override;
    void addWordToUserDictionary(const QString &word) override;
    QList<TextToken> splitTextIntoTokens(const QString &text) const override;
    void showSpellCheckerOptions() const override;
    void setWordIgnored(const QString &word) override;
    bool isSeparator(char16_t unit) const override;

    SpellChecker *spellChecker() const { return m_spellChecker; }

    // A tokenizer's type number as a token type: above 3 counts as a separator.
    static TextToken::Type toTokenType(int tokenizerType);

private:
    Profile *m_profile;
    SpellChecker *m_spellChecker;
};

} // namespace text_message_editor_view_impl
