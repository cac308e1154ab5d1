#pragma once

#include "SpellCheckerTextTokenizer.h"

#include <QObject>
#include <QStringList>

class OptionsPage;
class OptionsWidget;
class Profile;

namespace spell_checker_impl {
class SpellCheckerImpl;
}

// The spell checker of one profile, shared by all its editors: the profile's child
// object named "SpellChecker". It tells which words are misspelt, offers ranked
// corrections, adds words to the user dictionary or ignores them, and emits
// configured() whenever its text should be checked again (options changed, a
// dictionary finished loading).
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    SpellChecker(Profile *profile, QObject *parent);

    Profile *profile() const;
    // True while checking is disabled and for the empty word.
    bool isWordCorrect(const QString &word) const;
    bool isEnabled() const;
    QStringList suggestionList(const QString &word) const;
    void addWordToUserDictionary(const QString &word);
    void ignoreWord(const QString &word);
    // The word equals the previous one ignoring case, with only blanks (no line break)
    // between them.
    bool isRepeatedWord(const QString &word, const QString &previousWord, const QString &textBetween) const;
    bool isCheckRepeatedWordsEnbaled() const;

    // Reading starts at the token that holds the position.
    static SpellCheckerTextTokenizer tokenizer(const QString &text, int position);
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);
    static void showOptionsPage(Profile *profile);
    static void prepareDictionaries();

    spell_checker_impl::SpellCheckerImpl *impl() const { return m_impl; }

signals:
    void configured();

private:
    spell_checker_impl::SpellCheckerImpl *m_impl;
};
