#pragma once

#include "TextToken.h"

#include <QList>
#include <QObject>
#include <QStringList>

// The spell checker as the edit control asks it; the host owns it. configured() means
// that the text should be checked again (dictionaries or word lists changed).
class TextMessageEditorSpellChecker : public QObject
{
    Q_OBJECT

public:
    explicit TextMessageEditorSpellChecker(QObject *parent = nullptr);

    virtual bool isEnabled() const = 0;
    virtual bool isWordCorrect(const QString &word) const = 0;
    // Replacements for a misspelt word.
    virtual QStringList suggestionList(const QString &word) const = 0;
    virtual void addWordToUserDictionary(const QString &word) = 0;
    // The text's tokens in order, positions relative to the text.
    virtual QList<TextToken> splitTextIntoTokens(const QString &text) const = 0;
    // The first token that holds the position, its end included (where two tokens touch
    // the earlier one wins); a null token when there is none.
    virtual TextToken tokenAtPosition(const QString &text, int position) const;
    virtual void showSpellCheckerOptions() const = 0;
    // The word is accepted from now on.
    virtual void setWordIgnored(const QString &word) = 0;
    virtual bool isSeparator(char16_t unit) const = 0;

signals:
    void configured();
};
