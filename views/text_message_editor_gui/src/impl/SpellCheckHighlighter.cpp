/*
 * Marks misspelt words block by block: the base class hands over the text of a block, the checker
 * splits it into tokens, and rejected words get the misspelling format.
 */
#include "impl/SpellCheckHighlighter.h"

#include "TextMessageEditorSpellChecker.h"

namespace text_message_editor_gui_impl {

SpellCheckHighlighter::SpellCheckHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    m_misspellingFormat.setProperty(QTextFormat::TextUnderlineColor, QColor(Qt::red));
    m_misspellingFormat.setUnderlineStyle(QTextCharFormat::WaveUnderline);
}

void SpellCheckHighlighter::setSpellChecker(TextMessageEditorSpellChecker *spellChecker)
{
    if (spellChecker == m_spellChecker)
        return;
    // Without this the old checker's configured signal would go on triggering rehighlights.
    if (m_spellChecker)
        m_spellChecker->disconnect(this);
    m_spellChecker = spellChecker;
    if (!spellChecker)
        return;
    rehighlight();
    connect(spellChecker, &TextMessageEditorSpellChecker::configured, this, &QSyntaxHighlighter::rehighlight);
}

void SpellCheckHighlighter::highlightBlock(const QString &text)
{
    const TextMessageEditorSpellChecker *checker = m_spellChecker;
    if (!checker || !checker->isEnabled())
        return;
    const QList<TextToken> tokens = checker->splitTextIntoTokens(text);
    for (const TextToken &token : tokens) {
        // Token positions count from the start of the block's text, which is also what setFormat
        // expects.
        if (token.type() == TextToken::Word && !checker->isWordCorrect(token.text()))
            setFormat(token.position(), int(token.text().size()), m_misspellingFormat);
    }
}

} // namespace text_message_editor_gui_impl
