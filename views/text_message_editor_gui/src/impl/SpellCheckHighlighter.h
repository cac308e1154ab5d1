#pragma once

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class TextMessageEditorSpellChecker;

namespace text_message_editor_gui_impl {

// Underlines the words that the spell checker rejects with a red wavy line. Links,
// addresses and separators are not checked.
class SpellCheckHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit SpellCheckHighlighter(QTextDocument *document);

    TextMessageEditorSpellChecker *spellChecker() const { return m_spellChecker; }
    // Checks the document again now and whenever the checker says it was configured.
    void setSpellChecker(TextMessageEditorSpellChecker *spellChecker);

    const QTextCharFormat &misspellingFormat() const { return m_misspellingFormat; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QPointer<TextMessageEditorSpellChecker> m_spellChecker;
    QTextCharFormat m_misspellingFormat;
};

} // namespace text_message_editor_gui_impl
