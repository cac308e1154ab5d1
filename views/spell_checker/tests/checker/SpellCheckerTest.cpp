/*
 * Checks SpellChecker as a whole, through a profile, its stored settings and dictionaries that
 * load in the background. The fixture builds the checker on first use, so a test can change the
 * profile before or after a session exists. Settings changes go through SpellCheckerConfig and
 * reach a running checker through the event loop, which is why most steps wait on a signal before
 * looking at results. The user dictionary file and the dictionary pool are shared by checkers of
 * different profiles, so the fixture clears both between tests.
 */
#include "../fixtures/LexiconFolder.h"

#include "SpellChecker.h"
#include "impl/SpellCheckerConfig.h"
#include "impl/SpellCheckerImpl.h"
#include "impl/SpellCheckerSession.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/FoldersConfig.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"

#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

using spell_checker_impl::SpellCheckerConfig;
using spell_checker_impl::SpellCheckerSession;
using spell_check_test::LexiconFolder;

namespace {

// A profile of the real settings file with the en_US dictionary installed.
class SpellCheckerTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because config(), used below for the profile, belongs to it.
        ConfigFixture::SetUp();
        // The user dictionary lives below this folder, so words added by an earlier test would
        // otherwise be accepted here.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        m_lex = std::make_unique<LexiconFolder>();
        m_lex->addEnglish();
        m_profile = config()->getOrCreateProfile(QStringLiteral("work"));
    }

    // Releases in the reverse order of use: the checker before the pool its dictionaries came
    // from, the pool before the folder with the dictionary files, and all of them before the base
    // fixture takes the configuration away.
    void TearDown() override
    {
        m_checker.reset();
        spell_check_test::resetDictionaryPool();
        m_lex.reset();
        ConfigFixture::TearDown();
    }

    // Builds the checker at the first call and returns the same one afterwards. A test that needs
    // settings in place before the first session must call change() before this.
    SpellChecker *checker()
    {
        if (!m_checker)
            m_checker = std::make_unique<SpellChecker>(m_profile, nullptr);
        return m_checker.get();
    }

    // Edits a copy of the section and saves it to the profile. A running checker rebuilds its
    // session only once the event loop has run, so callers wait for a signal before testing the
    // effect. A failed save ends only this helper, not the calling test.
    void change(const std::function<void(SpellCheckerConfig &)> &edit)
    {
        // A test may call this before any checker exists, so the section is registered here rather
        // than relying on the checker. Registering it again does no harm.
        spell_checker_impl::SpellCheckerImpl::registerConfigSection();
        SpellCheckerConfig section = SpellCheckerConfig::getFrom(m_profile);
        edit(section);
        ASSERT_TRUE(section.saveTo(m_profile));
    }

    // Waits until the session's dictionaries have loaded.
    void waitUntilLoaded()
    {
        // Needs a checker with a session. Each key is looked up in the pool first, then the event
        // loop runs until isLoaded holds for the whole list. An empty key list counts as loaded at
        // once.
        SpellCheckerSession *session = checker()->impl()->session();
        ASSERT_NE(session, nullptr);
        for (const auto &key : session->dictionaryKeys())
            spell_checker_impl::DictionaryPool::global()->find(key);
        ASSERT_TRUE(testkit::waitUntil([&] {
            const auto &keys = session->dictionaryKeys();
            return std::all_of(keys.begin(), keys.end(), spell_check_test::isLoaded);
        }));
    }

    // Keeps the dictionary files in place for as long as a checker or the pool may use them.
    std::unique_ptr<LexiconFolder> m_lex;
    Profile *m_profile = nullptr;
    std::unique_ptr<SpellChecker> m_checker;
};

TEST_F(SpellCheckerTest, AMisspeltWordIsAcceptedWhileTheDictionaryLoadsAndRefusedAfter)
{
    // The spy is attached before the event loop gets to run, so the signal that ends loading
    // cannot be missed. The three checks up to the wait therefore see the checker while it is
    // still loading.
    QSignalSpy configured(checker(), &SpellChecker::configured);
    EXPECT_TRUE(checker()->isEnabled());
    EXPECT_TRUE(checker()->isWordCorrect(QStringLiteral("xqzvbn")));
    EXPECT_TRUE(checker()->suggestionList(QStringLiteral("helo")).isEmpty());
    ASSERT_TRUE(testkit::waitUntil([&] { return configured.count() > 0; }));
    // The same made-up word as above now gets the opposite answer, so the earlier acceptance came
    // from the missing dictionary and not from the word.
    EXPECT_FALSE(checker()->isWordCorrect(QStringLiteral("xqzvbn")));
    EXPECT_TRUE(checker()->isWordCorrect(QStringLiteral("hello")));
    EXPECT_TRUE(checker()->suggestionList(QStringLiteral("helo")).contains(QStringLiteral("hello")));
    EXPECT_EQ(checker()->profile(), m_profile);
}

TEST_F(SpellCheckerTest, TurningCheckingOffAndOn)
{
    waitUntilLoaded();
    QSignalSpy configured(checker(), &SpellChecker::configured);
    change([](SpellCheckerConfig &c) { c.m_bDisableSpellChecker = true; });
    ASSERT_TRUE(testkit::waitUntil([&] { return configured.count() > 0; }));
    EXPECT_FALSE(checker()->isEnabled());
    EXPECT_TRUE(checker()->isWordCorrect(QStringLiteral("xqzvbn")));
    EXPECT_TRUE(checker()->suggestionList(QStringLiteral("helo")).isEmpty());
    // Both calls are made while checking is off and must leave no trace. The two refusals at the
    // end of the test prove it once checking is on again.
    checker()->addWordToUserDictionary(QStringLiteral("qwrtzp"));
    checker()->ignoreWord(QStringLiteral("xqzvbn"));

    // Without this the count left over from switching off would satisfy the next wait at once,
    // before the new setting had arrived.
    configured.clear();
    change([](SpellCheckerConfig &c) { c.m_bDisableSpellChecker = false; });
    ASSERT_TRUE(testkit::waitUntil([&] { return configured.count() > 0; }));
    EXPECT_TRUE(checker()->isEnabled());
    // Words pass while a dictionary loads, so the refusals below are reliable only after loading.
    waitUntilLoaded();
    EXPECT_FALSE(checker()->isWordCorrect(QStringLiteral("qwrtzp"))) << "nothing was added while disabled";
    EXPECT_FALSE(checker()->isWordCorrect(QStringLiteral("xqzvbn")));
}

TEST_F(SpellCheckerTest, OnlyAChangedSpellCheckerSectionBuildsANewSession)
{
    waitUntilLoaded();
    // The ignored word serves as a marker for the session: it stays accepted exactly as long as
    // this session is in use.
    checker()->ignoreWord(QStringLiteral("xqzvbn"));
    SpellCheckerSession *session = checker()->impl()->session();

    FoldersConfig folders = FoldersConfig::getFrom(m_profile);
    folders.m_meetingRecordsDirPath = QStringLiteral("/tmp/elsewhere");
    ASSERT_TRUE(folders.saveTo(m_profile));
    // The spy is created after saveTo, so the test counts on profileUpdated being emitted later
    // from the event loop and not inside the save.
    QSignalSpy updated(m_profile, &Profile::profileUpdated);
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.count() > 0; }));
    EXPECT_EQ(checker()->impl()->session(), session);
    EXPECT_TRUE(checker()->isWordCorrect(QStringLiteral("xqzvbn")));

    updated.clear();
    change([](SpellCheckerConfig &c) { c.m_maxSuggestCount = 2; });
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.count() > 0; }));
    // The address is not compared with the old session, because a new object may be given the
    // memory of a released one. The loss of the ignored word below is the proof of the
    // replacement.
    EXPECT_NE(checker()->impl()->session(), nullptr);
    waitUntilLoaded();
    EXPECT_FALSE(checker()->isWordCorrect(QStringLiteral("xqzvbn"))) << "ignored words end with their session";
    EXPECT_LE(checker()->suggestionList(QStringLiteral("helo")).size(), 2);
}

TEST_F(SpellCheckerTest, NoSelectedDictionaryLeavesCheckingOnWithoutDictionaries)
{
    // Saved before checker() is first called, so the checker starts out with the empty list and
    // there is nothing to load or wait for.
    change([](SpellCheckerConfig &c) { c.m_dictionaries.clear(); });
    QSignalSpy configured(checker(), &SpellChecker::configured);
    EXPECT_TRUE(checker()->isEnabled());
    // An empty selection is not the same as a dictionary still loading: here a correct word is
    // refused, while a number passes without any dictionary.
    EXPECT_FALSE(checker()->isWordCorrect(QStringLiteral("hello")));
    EXPECT_TRUE(checker()->isWordCorrect(QStringLiteral("42")));
    EXPECT_TRUE(checker()->suggestionList(QStringLiteral("helo")).isEmpty());
}

TEST_F(SpellCheckerTest, EmptyWordsAndUserWords)
{
    waitUntilLoaded();
    EXPECT_TRUE(checker()->isWordCorrect(QString()));
    EXPECT_TRUE(checker()->suggestionList(QString()).isEmpty());
    // Adding or ignoring an empty word must be harmless. The calls come before the real word so
    // that any damage would show in the checks after it.
    checker()->addWordToUserDictionary(QString());
    checker()->ignoreWord(QString());
    checker()->addWordToUserDictionary(QStringLiteral("qwrtzp"));
    EXPECT_TRUE(checker()->isWordCorrect(QStringLiteral("qwrtzp")));
    EXPECT_TRUE(checker()->suggestionList(QStringLiteral("qwrtzp")).isEmpty());
}

TEST_F(SpellCheckerTest, TwoProfilesAddingWordsLoseNone)
{
    // Two checkers with separate profiles write to one user dictionary file in turn. The third
    // word comes from the first checker again, which must keep the word that the second one saved
    // in between.
    SpellChecker home(config()->getOrCreateProfile(QStringLiteral("home")), nullptr);
    checker()->addWordToUserDictionary(QStringLiteral("alphaword"));
    home.addWordToUserDictionary(QStringLiteral("betaword"));
    checker()->addWordToUserDictionary(QStringLiteral("gammaword"));
    QFile file(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
               + QStringLiteral("/user_dictionaries/user-dict.dic"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alphaword\r\nbetaword\r\ngammaword\r\n"));

    // Without dictionaries only the user dictionary accepts these words.
    Profile *laterProfile = config()->getOrCreateProfile(QStringLiteral("later"));
    SpellCheckerConfig none = SpellCheckerConfig::getFrom(laterProfile);
    none.m_dictionaries.clear();
    ASSERT_TRUE(none.saveTo(laterProfile));
    // Built after the three words were saved, so it can know them only from the file.
    SpellChecker later(laterProfile, nullptr);
    // The control case: a word that was never added is refused, so the acceptances below are not
    // given to every word.
    EXPECT_FALSE(later.isWordCorrect(QStringLiteral("deltaword")));
    for (const char *word : {"alphaword", "betaword", "gammaword"})
        EXPECT_TRUE(later.isWordCorrect(QString::fromLatin1(word))) << word;
}

TEST_F(SpellCheckerTest, RepeatedWordsSettingAndOptionsPageRequest)
{
    EXPECT_TRUE(checker()->isCheckRepeatedWordsEnbaled());
    // Repetition ignores case: "a" followed by "A" with a blank between them counts as repeated.
    EXPECT_TRUE(checker()->isRepeatedWord(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral(" ")));
    change([](SpellCheckerConfig &c) { c.m_bCheckRepeatedWords = false; });
    // No event loop runs between the save and this check, so the answer cannot depend on a session
    // having been rebuilt.
    EXPECT_FALSE(checker()->isCheckRepeatedWordsEnbaled()) << "read from the profile at once";

    QSignalSpy requested(m_profile, &Profile::showOptionsWidgetRequested);
    SpellChecker::showOptionsPage(m_profile);
    ASSERT_EQ(requested.count(), 1);
    // The second argument of the signal names the page to open by its class name, so renaming that
    // class has to be matched here.
    EXPECT_EQ(requested.at(0).at(1).toString(), QStringLiteral("spell_checker_impl::SpellCheckerOptionsPage"));
    // Nothing is checked afterwards; the call only has to return normally without a checker being
    // passed in.
    SpellChecker::prepareDictionaries();
}

} // namespace
