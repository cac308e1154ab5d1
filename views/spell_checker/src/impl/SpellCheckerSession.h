#pragma once

#include "impl/DictionaryKey.h"
#include "impl/SpellCheckerConfig.h"
#include "impl/UserDictionary.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace spell_checker_impl {

// Checking with one configuration: the rules that accept words before any dictionary
// is asked, the user dictionary, the words ignored so far and the selected
// dictionaries. configured() follows every change of the loaded dictionaries.
class SpellCheckerSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxSuggestionDistance = 3;

    SpellCheckerSession(const SpellCheckerConfig &config, QObject *parent);
    ~SpellCheckerSession() override;

    bool isWordCorrect(const QString &word) const;
    QStringList suggestionList(const QString &word) const;
    void addWordToUserDictionary(const QString &word);
    void ignoreWord(const QString &word);
    // Asks the dictionaries only.
    bool checkSpelling(const QString &word) const;

    const SpellCheckerConfig &config() const { return m_config; }
    const QList<DictionaryKey> &dictionaryKeys() const { return m_dictionaryKeys; }

    // The whole word is an unsigned 64-bit decimal number.
    static bool stringIsDigit(const QString &word);

signals:
    void configured();

private:
    SpellCheckerConfig m_config;
    UserDictionary m_userDictionary;
    QSet<QString> m_ignoredWords;
    QList<DictionaryKey> m_dictionaryKeys;
};

} // namespace spell_checker_impl
