/*
 * Splits a text into words, separators, links and e-mail addresses and steps through them. The
 * constructor does all the splitting: the href tokenizer finds links and addresses, normal
 * stretches are split further, and the cache keeps the results in text order. m_currentIndex is
 * the ordinal of the token nextToken() returns next, set at first from the cursor position.
 */
#include "impl/SpellCheckerTextTokenizerImpl.h"

#include "href_tokenizer/HrefTokenizer.h"

namespace spell_checker_impl {

SpellCheckerTextTokenizerImpl::SpellCheckerTextTokenizerImpl(const QString &text, int cursorPosition)
    : m_text(text)
{
    const HrefTokenizer hrefTokenizer;
    for (const HrefToken &token : hrefTokenizer.tokenize(text)) {
        const IndexRange range(token.startIndex(), token.endIndex());
        switch (token.type().value()) {
        case HrefTokenType::TextNormal:
            // Passing the stretch's start index makes the part ranges relative to the whole text.
            for (const SpellCheckerTextToken &part : parseNormalTextToTokens(token.text(), token.startIndex()))
                m_cache.insert(part);
            break;
        case HrefTokenType::Url:
        case HrefTokenType::WwwUrl:
            m_cache.insert(SpellCheckerTextToken(SpellCheckerTextToken::TokenTypeUrl, token.text(), range));
            break;
        case HrefTokenType::EmailAddress:
            m_cache.insert(SpellCheckerTextToken(SpellCheckerTextToken::TokenTypeEmailAddress, token.text(), range));
            break;
        }
    }
    // A position before the text starts at the first token.
    if (!m_cache.isEmpty())
        m_currentIndex = qMax<qsizetype>(0, m_cache.getIndexByCursorPosition(cursorPosition));
}

bool SpellCheckerTextTokenizerImpl::isSeparator(char16_t unit)
{
    // Tested before isPunct(), which is true for both apostrophes; this keeps don't in one word.
    if (unit == u'\'' || unit == 0x2019)
        return false;
    // U+FFFC, the object replacement character, is neither punctuation, space nor in one of the
    // categories below, so it has to be named here.
    if (unit == 0xFFFC || unit == u'-')
        return true;
    const QChar c(unit);
    if (c.isPunct() || c.isSpace())
        return true;
    // Other symbols stay inside words, and so do the halves of surrogate pairs, which are examined
    // one at a time.
    switch (c.category()) {
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Other_Control:
        return true;
    default:
        return false;
    }
}

QList<SpellCheckerTextToken> SpellCheckerTextTokenizerImpl::parseNormalTextToTokens(const QString &text,
                                                                                   int startPosition)
{
    QList<SpellCheckerTextToken> tokens;
    // For "it's ok" at start position 10 the result is a word from 10 to 14, a separator from 14
    // to 15 and a word from 15 to 17, with exclusive ends.
    qsizetype wordStart = -1;
    // Does nothing when no word is open, so adjacent separators produce no empty word between
    // them.
    auto emitWord = [&](qsizetype end) {
        if (wordStart < 0)
            return;
        tokens.append(SpellCheckerTextToken(SpellCheckerTextToken::TokenTypeWord, text.mid(wordStart, end - wordStart),
                                            IndexRange(startPosition + wordStart, startPosition + end)));
        wordStart = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isSeparator(text.at(i).unicode())) {
            if (wordStart < 0)
                wordStart = i;
            continue;
        }
        emitWord(i);
        tokens.append(SpellCheckerTextToken(SpellCheckerTextToken::TokenTypeSeparator, text.mid(i, 1),
                                            IndexRange(startPosition + i, startPosition + i + 1)));
    }
    // Closes a word that runs to the end of the text.
    emitWord(text.size());
    return tokens;
}

bool SpellCheckerTextTokenizerImpl::hasNextToken() const
{
    return m_currentIndex < m_cache.size();
}

SpellCheckerTextToken SpellCheckerTextTokenizerImpl::nextToken()
{
    // Past the end the null token is returned and the index stays put.
    if (!hasNextToken())
        return SpellCheckerTextToken();
    return m_cache.findTokenByIndex(m_currentIndex++);
}

void SpellCheckerTextTokenizerImpl::stepBack()
{
    // Undoes one nextToken(), also after the last token; at the first token it does nothing.
    if (m_currentIndex > 0)
        --m_currentIndex;
}

int SpellCheckerTextTokenizerImpl::position() const
{
    if (!hasNextToken())
        return -1;
    return int(m_cache.findTokenByIndex(m_currentIndex + 1).charRange().startIndex());
}

} // namespace spell_checker_impl
