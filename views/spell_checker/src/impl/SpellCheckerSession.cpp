/*
 * Decides whether a word is spelled correctly and collects suggestions for it. The constructor
 * turns the configured dictionary names into keys, and each lookup finds the dictionary by key in
 * the shared pool. isWordCorrect() applies its own rules first and asks the dictionaries last;
 * suggestionList() starts with that check and goes on only for a rejected word. User and ignored
 * words are members of the session.
 */
#include "impl/SpellCheckerSession.h"

#include "impl/DictionariesFolder.h"
#include "impl/Dictionary.h"
#include "impl/DictionaryPool.h"
#include "impl/SpellCheckerUtil.h"

#include <algorithm>

namespace spell_checker_impl {

namespace {

const QString Apostrophe = QStringLiteral("'");
const QString PossessiveEnding = QStringLiteral("'s");

bool hasLower(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
}

// Lower-case letters (and apostrophes) against other characters that differ from the
// first one: PrintScreen and McIntosh, not PrintPage.
bool isMixedCase(const QString &word)
{
    // The word must not be empty; isWordCorrect() returns early for that case. In iPhone, the
    // letters i, h, o, n, e give lower 5 and the P, which differs from the first letter, gives
    // other 1, so the word is mixed.
    const QChar first = word.front();
    int lower = 0;
    int other = 0;
    for (QChar c : word) {
        if (c.isLower() || c == u'\'')
            ++lower;
        else if (c != first)
            ++other;
    }
    return lower >= 2 && other >= 1;
}

} // namespace

SpellCheckerSession::SpellCheckerSession(const SpellCheckerConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
{
    m_ignoredWords.insert(QStringLiteral("-"));
    // Keys follow the order of the available dictionaries, not of the configured names, and a
    // configured name that isn't available gets no key.
    for (const DictionaryInfo &info : DictionariesFolder::availableDictionaries()) {
        if (m_config.m_dictionaries.contains(info.name()))
            m_dictionaryKeys.append(DictionaryKey(info, m_config));
    }
    connect(DictionaryPool::global(), &DictionaryPool::changed, this, &SpellCheckerSession::configured);
}

SpellCheckerSession::~SpellCheckerSession()
{
    // Acts on the process-wide pool, not just this session's dictionaries. Sessions hold keys and
    // call find() for each lookup instead of keeping dictionaries.
    DictionaryPool::global()->clear();
}

bool SpellCheckerSession::stringIsDigit(const QString &word)
{
    bool ok = false;
    // Fails on a non-digit, as in 12a, and on overflow: 18446744073709551615 passes, one more does
    // not.
    word.toULongLong(&ok, 10);
    return ok;
}

bool SpellCheckerSession::isWordCorrect(const QString &word) const
{
    if (word.isEmpty() || m_ignoredWords.contains(word) || m_userDictionary.containsWord(word)
        || word == Apostrophe || stringIsDigit(word)) {
        return true;
    }
    if (m_config.m_bSplitHyphenatedWords) {
        const QStringList parts = word.split(QLatin1Char('-'), Qt::KeepEmptyParts);
        if (parts.size() >= 3 && (!isWordCorrect(parts.at(0)) || !isWordCorrect(parts.at(1))))
            return false;
    }
    if (m_config.m_bIgnoreMixedDigits && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        return true;
    if (m_config.m_bIgnoreCappedWord && word.front().isUpper())
        return true;
    if (m_config.m_bIgnoreMixedCase && isMixedCase(word))
        return true;
    // Arabic letters have no case, so without the second test every purely Arabic word would look
    // like all capitals and pass.
    if (m_config.m_bIgnoreAllCapsWord && !hasLower(word)
        && std::none_of(word.begin(), word.end(), &SpellCheckerUtil::isArabicChar)) {
        return true;
    }
    QString checked = word;
    // At most one ending is removed: dog's becomes dog and dogs' becomes dogs.
    if (m_config.m_bStripPossessives) {
        if (checked.endsWith(PossessiveEnding))
            checked.chop(2);
        else if (checked.endsWith(Apostrophe))
            checked.chop(1);
    }
    return checkSpelling(checked);
}

bool SpellCheckerSession::checkSpelling(const QString &word) const
{
    DictionaryPool *pool = DictionaryPool::global();
    // One accepting dictionary is enough. With no keys the result is false.
    return std::any_of(m_dictionaryKeys.begin(), m_dictionaryKeys.end(),
                       [&](const DictionaryKey &key) { return pool->find(key)->isWordValid(word); });
}

QStringList SpellCheckerSession::suggestionList(const QString &word) const
{
    if (isWordCorrect(word))
        return {};
    QString shortened = word;
    if (m_config.m_bStripPossessives) {
        if (shortened.endsWith(Apostrophe))
            shortened.chop(1);
        if (shortened.endsWith(PossessiveEnding))
            shortened.chop(2);
    }
    QList<QStringList> lists;
    DictionaryPool *pool = DictionaryPool::global();
    // The dictionaries see the shortened word, while the merge below gets the word as typed.
    for (const DictionaryKey &key : m_dictionaryKeys)
        lists.append(pool->find(key)->createSuggestionList(shortened));
    const QStringList merged =
        SpellCheckerUtil::mergeSuggestionLists(word, lists, m_config.m_maxSuggestCount, MaxSuggestionDistance);
    // Drops repeats and keeps the first occurrence in its place. As this follows the merge, the
    // result can be shorter than the merged list.
    QStringList result;
    for (const QString &suggestion : merged) {
        if (!result.contains(suggestion))
            result.append(suggestion);
    }
    return result;
}

void SpellCheckerSession::addWordToUserDictionary(const QString &word)
{
    m_userDictionary.addWord(word);
}

void SpellCheckerSession::ignoreWord(const QString &word)
{
    // Matched exactly, including case, and forgotten when the session is replaced.
    m_ignoredWords.insert(word);
}

} // namespace spell_checker_impl
