/*
 * Finds the token at a position by splitting the whole text on every call.
 */
#include "TextMessageEditorSpellChecker.h"

TextMessageEditorSpellChecker::TextMessageEditorSpellChecker(QObject *parent)
    : QObject(parent)
{
}

TextToken TextMessageEditorSpellChecker::tokenAtPosition(const QString &text, int position) const
{
    const QList<TextToken> tokens = splitTextIntoTokens(text);
    for (const TextToken &token : tokens) {
        // With tokens at 0 to 3 and 3 to 4, position 3 gives the first.
        if (token.position() <= position && token.endPos() >= position)
            return token;
    }
    return TextToken();
}
