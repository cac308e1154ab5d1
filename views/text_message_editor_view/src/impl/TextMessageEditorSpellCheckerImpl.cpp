/*
 * Answers an edit control's spelling questions by passing them to a single SpellChecker that hangs
 * below the profile. The constructor finds that object by name or creates it, so composers of one
 * profile work with the same checker. Its configured signal is relayed as this object's own
 * signal. Text to be checked is cut up by the checker's tokenizer, and each piece is converted to
 * the token type the edit control understands.
 */
#include "impl/TextMessageEditorSpellCheckerImpl.h"

#include "SpellChecker.h"
#include "SpellCheckerTextToken.h"
#include "SpellCheckerTextTokenizer.h"
#include "application_config/Profile.h"

namespace text_message_editor_view_impl {

namespace {

const QString spellCheckerObjectName = QStringLiteral("SpellChecker");

} // namespace

TextMessageEditorSpellCheckerImpl::TextMessageEditorSpellCheckerImpl(Profile *profile, QObject *parent)
    : TextMessageEditorSpellChecker(parent), m_profile(profile)
{
    // The search covers the whole object tree below the profile. The name given to a new checker
    // is what lets the next search find it; without it each composer would add another one.
    m_spellChecker = profile->findChild<SpellChecker *>(spellCheckerObjectName, Qt::FindChildrenRecursively);
    if (!m_spellChecker) {
        m_spellChecker = new SpellChecker(profile, profile);
        m_spellChecker->setObjectName(spellCheckerObjectName);
    }
    connect(m_spellChecker, &SpellChecker::configured, this, &TextMessageEditorSpellChecker::configured);
}

bool TextMessageEditorSpellCheckerImpl::isEnabled() const
{
    return m_spellChecker->isEnabled();
}

bool TextMessageEditorSpellCheckerImpl::isWordCorrect(const QString &word) const
{
    return m_spellChecker->isWordCorrect(word);
}

QStringList TextMessageEditorSpellCheckerImpl::suggestionList(const QString &word) const
{
    return m_spellChecker->suggestionList(word);
}

void TextMessageEditorSpellCheckerImpl::addWordToUserDictionary(const QString &word)
{
    m_spellChecker->addWordToUserDictionary(word);
    // Listeners of this object are told here that the verdict on a word may have changed.
    emit configured();
}

TextToken::Type TextMessageEditorSpellCheckerImpl::toTokenType(int tokenizerType)
{
    // The range is tested before the cast, so a number outside the enumeration, such as -1,
    // becomes a separator and not an invalid enum value.
    if (tokenizerType < 0 || tokenizerType > int(TextToken::Separator))
        return TextToken::Separator;
    return TextToken::Type(tokenizerType);
}

QList<TextToken> TextMessageEditorSpellCheckerImpl::splitTextIntoTokens(const QString &text) const
{
    QList<TextToken> tokens;
    SpellCheckerTextTokenizer tokenizer = SpellChecker::tokenizer(text, 0);
    while (tokenizer.hasNextToken()) {
        const SpellCheckerTextToken token = tokenizer.nextToken();
        tokens.append(TextToken(toTokenType(int(token.tokenType())), token.data(),
                                int(token.charRange().startIndex())));
    }
    return tokens;
}

void TextMessageEditorSpellCheckerImpl::showSpellCheckerOptions() const
{
    SpellChecker::showOptionsPage(m_profile);
}

void TextMessageEditorSpellCheckerImpl::setWordIgnored(const QString &word)
{
    m_spellChecker->ignoreWord(word);
}

bool TextMessageEditorSpellCheckerImpl::isSeparator(char16_t unit) const
{
    return SpellCheckerTextTokenizer::isSeparator(unit);
}

} // namespace text_message_editor_view_impl
