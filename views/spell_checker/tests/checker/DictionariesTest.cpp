/*
 * Checks how dictionaries are found on disk, told apart by key and loaded through the global pool.
 * Tests lay out a temporary lexicon folder, build a key from the folder listing and ask the pool
 * for it. The pool answers with a placeholder at once, so a test must call
 * finishDictionaryLoading() before it expects real verdicts. The pool outlives each test, which is
 * why the fixture resets it.
 */
#include "../fixtures/LexiconFolder.h"

#include "impl/DictionariesFolder.h"
#include "impl/DictionaryKey.h"
#include "impl/DictionaryPool.h"
#include "impl/DummyDictionary.h"
#include "impl/SpellCheckerConfig.h"

#include "testkit/LogCapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace spell_checker_impl;
using spell_check_test::LexiconFolder;
using spell_check_test::finishDictionaryLoading;
using spell_check_test::isLoaded;
using spell_check_test::writeFile;

namespace {

class DictionariesTest : public ::testing::Test
{
protected:
    // Without the reset, a dictionary loaded by one test would still answer for an equal key in
    // the next.
    void TearDown() override { spell_check_test::resetDictionaryPool(); }
};

TEST_F(DictionariesTest, WithoutALexFolderThereAreNoDictionaries)
{
    QDir(LexiconFolder::path()).removeRecursively();
    testkit::LogCapture log;
    EXPECT_TRUE(DictionariesFolder::dictionariesFolderPathName().isEmpty());
    EXPECT_TRUE(DictionariesFolder::availableDictionaries().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Dictionary directory not exsists: dir path: ")));
}

// The folders are created out of order and expected by name. Of "a.dic" and "B.dic" the latter is
// taken, extensions match in any case, a ".clx" file selects the Ssce engine even beside an ".aff"
// file, and an empty folder is still listed. A lone ".TLX" file fills the third argument and
// leaves the type at Hunspell. Files beside the folders, like "loose.dic", are not listed.
TEST_F(DictionariesTest, ListsEverySubFolderWithItsFilesAndEngine)
{
    const LexiconFolder lex;
    EXPECT_EQ(DictionariesFolder::dictionariesFolderPathName(), LexiconFolder::path());
    const QString english = lex.addFolder(QStringLiteral("b-english"));
    writeFile(english + QStringLiteral("/EN_US.DIC"), "1\nx\n");
    writeFile(english + QStringLiteral("/en_US.Aff"), "SET UTF-8\n");
    const QString two = lex.addFolder(QStringLiteral("A-two"));
    writeFile(two + QStringLiteral("/a.dic"), "");
    writeFile(two + QStringLiteral("/B.dic"), "");
    writeFile(two + QStringLiteral("/readme.txt"), "");
    const QString mixed = lex.addFolder(QStringLiteral("c-mixed"));
    writeFile(mixed + QStringLiteral("/main.clx"), "");
    writeFile(mixed + QStringLiteral("/rules.aff"), "");
    lex.addFolder(QStringLiteral("d-empty"));
    const QString text = lex.addFolder(QStringLiteral("e-text"));
    writeFile(text + QStringLiteral("/words.TLX"), "");
    writeFile(LexiconFolder::path() + QStringLiteral("/loose.dic"), "");

    using T = DictionaryInfo;
    const QList<DictionaryInfo> expected = {
        T(QStringLiteral("A-two"), two + QStringLiteral("/B.dic"), QString(), T::Hunspell),
        T(QStringLiteral("b-english"), english + QStringLiteral("/EN_US.DIC"), english + QStringLiteral("/en_US.Aff"),
          T::Hunspell),
        T(QStringLiteral("c-mixed"), mixed + QStringLiteral("/main.clx"), mixed + QStringLiteral("/rules.aff"), T::Ssce),
        T(QStringLiteral("d-empty"), QString(), QString(), T::Hunspell),
        T(QStringLiteral("e-text"), QString(), text + QStringLiteral("/words.TLX"), T::Hunspell),
    };
    const QList<DictionaryInfo> found = DictionariesFolder::availableDictionaries();
    ASSERT_EQ(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found.at(i), expected.at(i)) << i << ": " << found.at(i).name().toStdString() << " "
                                               << found.at(i).dictFilePathName().toStdString();
    }
}

TEST_F(DictionariesTest, KeysShareHunspellDictionariesAcrossSsceOnlyOptions)
{
    const DictionaryInfo hunspell(QStringLiteral("H"), QStringLiteral("/h.dic"), QStringLiteral("/h.aff"),
                                  DictionaryInfo::Hunspell);
    const DictionaryInfo ssce(QStringLiteral("S"), QStringLiteral("/s.clx"), QString(), DictionaryInfo::Ssce);
    SpellCheckerConfig plain;
    using Flag = bool SpellCheckerConfig::*;
    // Each pass flips one option in a copy of the defaults. A Hunspell key must not notice, so
    // that one loaded dictionary serves both configurations, while an Ssce key must differ. Equal
    // keys also need equal hashes under the same seed, or a hash lookup would miss them.
    for (Flag flag : {&SpellCheckerConfig::m_bSplitWords, &SpellCheckerConfig::m_bSuggestPhonetic,
                      &SpellCheckerConfig::m_bSplitContractedWords, &SpellCheckerConfig::m_bSuggestSplitWords}) {
        SpellCheckerConfig changed = plain;
        changed.*flag = !(changed.*flag);
        EXPECT_EQ(DictionaryKey(hunspell, plain), DictionaryKey(hunspell, changed));
        EXPECT_EQ(qHash(DictionaryKey(hunspell, plain), 7), qHash(DictionaryKey(hunspell, changed), 7));
        EXPECT_NE(DictionaryKey(ssce, plain), DictionaryKey(ssce, changed));
    }
    SpellCheckerConfig insensitive = plain;
    insensitive.m_bCaseSensitive = false;
    EXPECT_NE(DictionaryKey(hunspell, plain), DictionaryKey(hunspell, insensitive));
    EXPECT_NE(DictionaryKey(hunspell, plain), DictionaryKey(ssce, plain));
    EXPECT_TRUE(DictionaryInfo().isNull());
    // With name and paths empty on both sides, the type alone must make the difference.
    EXPECT_NE(DictionaryInfo(), DictionaryInfo(QString(), QString(), QString(), DictionaryInfo::Ssce));
}

TEST_F(DictionariesTest, APlaceholderAcceptsEverythingUntilTheOneTaskDelivers)
{
    const LexiconFolder lex;
    lex.addEnglish();
    // value(0) yields a default DictionaryInfo if the listing is empty, so a failed setup shows up
    // as failed expectations and not as an index out of range.
    const DictionaryKey key(DictionariesFolder::availableDictionaries().value(0), SpellCheckerConfig());
    DictionaryPool *pool = DictionaryPool::global();
    QSignalSpy changed(pool, &DictionaryPool::changed);

    Dictionary *first = pool->find(key);
    // The second request comes while the first is pending and must join it, which the single
    // changed signal below confirms.
    Dictionary *second = pool->find(key);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->isWordValid(QStringLiteral("xqzvbn")));
    EXPECT_TRUE(first->createSuggestionList(QStringLiteral("helo")).isEmpty());

    finishDictionaryLoading();
    EXPECT_EQ(changed.count(), 1) << "one task, one result";
    ASSERT_TRUE(isLoaded(key));
    // The pool is asked again after loading, because first and second were obtained as
    // placeholders.
    EXPECT_FALSE(pool->find(key)->isWordValid(QStringLiteral("xqzvbn")));
    EXPECT_TRUE(pool->find(key)->isWordValid(QStringLiteral("hello")));
    EXPECT_TRUE(pool->find(key)->createSuggestionList(QStringLiteral("helo")).contains(QStringLiteral("hello")));

    // clear() empties the pool at once but announces it later, so the count rises from 1 to 2 only
    // when events are processed.
    pool->clear();
    EXPECT_EQ(changed.count(), 1) << "not during the call";
    EXPECT_FALSE(pool->contains(key));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 2) << "on the next turn of the event loop";
}

TEST_F(DictionariesTest, AResultArrivingAfterClearIsStored)
{
    const LexiconFolder lex;
    lex.addSsce(QStringLiteral("Small"), {QStringLiteral("alpha")});
    const DictionaryKey key(DictionariesFolder::availableDictionaries().value(0), SpellCheckerConfig());
    DictionaryPool *pool = DictionaryPool::global();
    pool->find(key);
    // The load started by find() is still pending here. Its result must be kept although its
    // request was cleared; a placeholder in its place would accept "beta" below.
    pool->clear();
    finishDictionaryLoading();
    ASSERT_TRUE(isLoaded(key));
    EXPECT_TRUE(pool->find(key)->isWordValid(QStringLiteral("alpha")));
    EXPECT_FALSE(pool->find(key)->isWordValid(QStringLiteral("beta")));
}

TEST_F(DictionariesTest, EnginesAreChosenByType)
{
    const LexiconFolder lex;
    lex.addSsce(QStringLiteral("Small"), {QStringLiteral("alpha")});
    const DictionaryKey key(DictionariesFolder::availableDictionaries().value(0), SpellCheckerConfig());
    // Goes past the pool and its placeholder: the instance is ready on return and belongs to the
    // caller.
    const std::unique_ptr<Dictionary> dictionary(Dictionary::createInstance(key));
    EXPECT_TRUE(dictionary->isWordValid(QStringLiteral("alpha")));
    EXPECT_EQ(dictionary->key(), key);
}

} // namespace
