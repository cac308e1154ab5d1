/*
 * Forwards the public calls to the implementation object, so code that uses the spell checker does
 * not depend on the implementation's header. Calls about one profile's words and settings go to
 * the instance; the tokenizer, the options page and the preparation of dictionaries go to static
 * functions and work without a spell checker object.
 */
#include "SpellChecker.h"

#include "impl/SpellCheckerImpl.h"

using spell_checker_impl::SpellCheckerImpl;

SpellChecker::SpellChecker(Profile *profile, QObject *parent)
    : QObject(parent)
    , m_impl(new SpellCheckerImpl(profile, this))
{
    // Passes the signal on, so editors connect to this class only. The implementation is a child
    // of this object and is deleted with it.
    connect(m_impl, &SpellCheckerImpl::configured, this, &SpellChecker::configured);
}

Profile *SpellChecker::profile() const
{
    return m_impl->profile();
}

bool SpellChecker::isWordCorrect(const QString &word) const
{
    return m_impl->isWordCorrect(word);
}

bool SpellChecker::isEnabled() const
{
    return m_impl->isEnabled();
}

QStringList SpellChecker::suggestionList(const QString &word) const
{
    return m_impl->suggestionList(word);
}

void SpellChecker::addWordToUserDictionary(const QString &word)
{
    m_impl->addWordToUserDictionary(word);
}

void SpellChecker::ignoreWord(const QString &word)
{
    m_impl->ignoreWord(word);
}

// Depends on its arguments alone, not on whether the option is on; callers ask
// isCheckRepeatedWordsEnbaled() for that.
bool SpellChecker::isRepeatedWord(const QString &word, const QString &previousWord, const QString &textBetween) const
{
    return SpellCheckerImpl::isRepeatedWord(word, previousWord, textBetween);
}

bool SpellChecker::isCheckRepeatedWordsEnbaled() const
{
    return m_impl->isCheckRepeatedWordsEnbaled();
}

SpellCheckerTextTokenizer SpellChecker::tokenizer(const QString &text, int position)
{
    return SpellCheckerImpl::tokenizer(text, position);
}

OptionsPage *SpellChecker::createOptionsPage(OptionsWidget *optionsWidget)
{
    return SpellCheckerImpl::createOptionsPage(optionsWidget);
}

void SpellChecker::showOptionsPage(Profile *profile)
{
    SpellCheckerImpl::showOptionsPage(profile);
}

void SpellChecker::prepareDictionaries()
{
    SpellCheckerImpl::prepareDictionaries();
}
