/*
 * Connects a profile's spell-checker settings to a session that does the checking. The constructor
 * registers the section, subscribes to profile updates and calls configure(), which drops the old
 * session and creates another if checking is enabled. Word queries and additions pass to the
 * session; with none, words count as correct and additions are dropped. The repeated-word helpers
 * work without a session.
 */
#include "impl/SpellCheckerImpl.h"

#include "impl/DictionariesFolder.h"
#include "impl/SpellCheckerConfig.h"
#include "impl/SpellCheckerOptionsPage.h"
#include "impl/SpellCheckerSession.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"

namespace spell_checker_impl {

SpellCheckerImpl::SpellCheckerImpl(Profile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
{
    // Comes before configure(), which reads this section.
    registerConfigSection();
    if (profile)
        connect(profile, &Profile::profileUpdated, this, &SpellCheckerImpl::onProfileUpdated);
    configure();
}

Profile *SpellCheckerImpl::profile() const
{
    return m_profile.data();
}

void SpellCheckerImpl::registerConfigSection()
{
    ApplicationConfig::global()->registerProfileConfigSection(SpellCheckerConfig());
}

void SpellCheckerImpl::configure()
{
    // The old session goes first because its destructor clears the shared dictionary pool;
    // destroying it after the new one is built would clear the pool under the new session.
    delete m_session;
    m_session = nullptr;
    const SpellCheckerConfig &config =
        m_profile ? SpellCheckerConfig::getFrom(m_profile.data()) : SpellCheckerConfig::getDefault();
    if (!config.m_bDisableSpellChecker) {
        m_session = new SpellCheckerSession(config, this);
        connect(m_session, &SpellCheckerSession::configured, this, &SpellCheckerImpl::configured);
    }
    // Emitted even when checking is now off, so listeners learn of that change too.
    emit configured();
}

void SpellCheckerImpl::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Updates that touch only other sections keep the session, and with it its ignored words.
    if (SpellCheckerConfig::getFrom(event.oldConfigSections()) != SpellCheckerConfig::getFrom(event.newConfigSections()))
        configure();
}

bool SpellCheckerImpl::isWordCorrect(const QString &word) const
{
    return !m_session || word.isEmpty() || m_session->isWordCorrect(word);
}

QStringList SpellCheckerImpl::suggestionList(const QString &word) const
{
    return !m_session || word.isEmpty() ? QStringList() : m_session->suggestionList(word);
}

void SpellCheckerImpl::addWordToUserDictionary(const QString &word)
{
    if (m_session && !word.isEmpty())
        m_session->addWordToUserDictionary(word);
}

void SpellCheckerImpl::ignoreWord(const QString &word)
{
    if (m_session && !word.isEmpty())
        m_session->ignoreWord(word);
}

bool SpellCheckerImpl::isCheckRepeatedWordsEnbaled() const
{
    // Read from the settings rather than the session, so the answer doesn't depend on checking
    // being enabled.
    const SpellCheckerConfig &config =
        m_profile ? SpellCheckerConfig::getFrom(m_profile.data()) : SpellCheckerConfig::getDefault();
    return config.m_bCheckRepeatedWords;
}

bool SpellCheckerImpl::isRepeatedWord(const QString &word, const QString &previousWord, const QString &textBetween)
{
    // Whitespace other than CR and LF may separate a repeat: "The" and "the" match across a space,
    // but not across a comma or a line feed.
    for (QChar c : textBetween) {
        if (c == u'\n' || c == u'\r' || !c.isSpace())
            return false;
    }
    return word.compare(previousWord, Qt::CaseInsensitive) == 0;
}

SpellCheckerTextTokenizer SpellCheckerImpl::tokenizer(const QString &text, int position)
{
    return SpellCheckerTextTokenizer(text, position);
}

OptionsPage *SpellCheckerImpl::createOptionsPage(OptionsWidget *optionsWidget)
{
    registerConfigSection();
    return new SpellCheckerOptionsPage(optionsWidget);
}

void SpellCheckerImpl::showOptionsPage(Profile *profile)
{
    if (profile)
        profile->showOptionsWidget(QStringLiteral("spell_checker_impl::SpellCheckerOptionsPage"));
}

void SpellCheckerImpl::prepareDictionaries()
{
    DictionariesFolder::prepareDictionaries();
}

} // namespace spell_checker_impl
