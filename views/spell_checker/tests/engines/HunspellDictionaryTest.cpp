/*
 * Tests how HunspellDictionary stands between Qt strings and the Hunspell library: which bytes a
 * word becomes, how answers come back and what happens with odd or missing files. A DictionaryKey
 * names the word list, the affix file and the case setting, and each dictionary is built from one.
 * The English tests use the installed system files, while the encoding tests write tiny
 * dictionaries of their own. Checks and suggestions are treated separately because they do not
 * prepare the word in the same way.
 */
#include "../fixtures/LexiconFolder.h"

#include "impl/DictionaryKey.h"
#include "impl/HunspellDictionary.h"
#include "impl/SpellCheckerConfig.h"

#include "testkit/LogCapture.h"

#include <QTemporaryDir>
#include <QTextCodec>

#include <hunspell.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace spell_checker_impl;
using spell_check_test::SystemEnglishAff;
using spell_check_test::SystemEnglishDic;
using spell_check_test::writeFile;

namespace {

// Only the case setting differs from the default configuration. The word list comes before the
// affix file here, the reverse of the Hunspell constructor.
DictionaryKey key(const QString &name, const QString &dic, const QString &aff, bool caseSensitive)
{
    SpellCheckerConfig config;
    config.m_bCaseSensitive = caseSensitive;
    return DictionaryKey(DictionaryInfo(name, dic, aff, DictionaryInfo::Hunspell), config);
}

DictionaryKey englishKey(bool caseSensitive)
{
    return key(QStringLiteral("English (USA)"), SystemEnglishDic, SystemEnglishAff, caseSensitive);
}

// Hunspell files written by the test: an affix file declaring the encoding and a word
// list in that encoding.
class HunspellFiles
{
public:
    // Writes both files at once, with the words taken as bytes already in the declared encoding.
    // The files vanish with the temporary folder, so this object must stay alive while a
    // dictionary is being built from them.
    HunspellFiles(const QByteArray &encoding, const QList<QByteArray> &words,
                  const QByteArray &tryLetters = "abcdefghijklmnopqrstuvwxyz")
    {
        // A Hunspell word list starts with the number of its entries.
        QByteArray dic = QByteArray::number(words.size()) + '\n';
        for (const QByteArray &word : words)
            dic += word + '\n';
        // SET declares the encoding and TRY lists the letters the library tries when it looks for
        // suggestions.
        writeFile(aff(), "SET " + encoding + "\nTRY " + tryLetters + '\n');
        // The qualified call is needed because the local byte array hides the method of the same
        // name.
        writeFile(this->dic(), dic);
    }

    QString aff() const { return m_dir.filePath(QStringLiteral("x.aff")); }
    QString dic() const { return m_dir.filePath(QStringLiteral("x.dic")); }

private:
    QTemporaryDir m_dir;
};

TEST(HunspellDictionaryTest, CaseSensitivityDecidesWhatReachesTheLibrary)
{
    ASSERT_TRUE(QFile::exists(SystemEnglishDic)) << "the hunspell-en-us package is missing";
    const HunspellDictionary sensitive(englishKey(true));
    const HunspellDictionary insensitive(englishKey(false));
    ASSERT_TRUE(sensitive.hasInstance());
    EXPECT_EQ(sensitive.getCodecName(), QStringLiteral("UTF-8"));
    struct Case
    {
        const char *word;
        const char *sensitiveBytes;
        const char *insensitiveBytes;
        bool sensitiveValid;
        bool insensitiveValid;
    };
    // A case-sensitive dictionary passes the word on as typed, an insensitive one upper-cases it
    // first. Hunspell accepts a listed word written in capitals, so "paris" fails as typed but
    // passes as PARIS, and "HeLLo" passes as HELLO. The misspelt "helo" fails either way.
    const Case cases[] = {
        {"hello", "hello", "HELLO", true, true},
        {"Paris", "Paris", "PARIS", true, true},
        {"paris", "paris", "PARIS", false, true},
        {"HeLLo", "HeLLo", "HELLO", false, true},
        {"helo", "helo", "HELO", false, false},
    };
    for (const Case &c : cases) {
        const QString word = QString::fromLatin1(c.word);
        EXPECT_EQ(sensitive.checkedBytes(word), QByteArray(c.sensitiveBytes)) << c.word;
        EXPECT_EQ(insensitive.checkedBytes(word), QByteArray(c.insensitiveBytes)) << c.word;
        EXPECT_EQ(sensitive.isWordValid(word), c.sensitiveValid) << c.word;
        EXPECT_EQ(insensitive.isWordValid(word), c.insensitiveValid) << c.word;
    }
}

TEST(HunspellDictionaryTest, SuggestionsKeepTheLibrarysOrderAndTheWordsCase)
{
    // A plain library object on the same files supplies the expected lists, so the test does not
    // depend on the content of the installed dictionary.
    Hunspell bare(SystemEnglishAff.toLocal8Bit().constData(), SystemEnglishDic.toLocal8Bit().constData());
    // The insensitive kind is the telling one: it upper-cases words for checks, but suggestions
    // must be asked for the word as typed to match the plain library.
    const HunspellDictionary insensitive(englishKey(false));
    for (const char *word : {"helo", "Wrold", "recieve"}) {
        QStringList expected;
        // Reads the bytes as UTF-8, which fits because the system dictionary uses that encoding.
        for (const std::string &s : bare.suggest(word))
            expected.append(QString::fromStdString(s));
        ASSERT_FALSE(expected.isEmpty()) << word;
        EXPECT_EQ(insensitive.createSuggestionList(QString::fromLatin1(word)), expected) << word;
    }
}

TEST(HunspellDictionaryTest, RomanianCedillasAreReplacedForChecksOnly)
{
    // șa and țară, with ș and ț to try in suggestions.
    const HunspellFiles files("UTF-8", {"\xC8\x99" "a", "\xC8\x9B" "ar\xC4\x83"}, "\xC8\x99\xC8\x9B" "ar");
    // The escape takes exactly four hex digits, so the "a" after 015F is a letter of its own.
    const QString sCedilla = QString::fromUtf8("\u015Fa");                     // şa
    const QString tCedilla = QString::fromUtf8("\u0163ar\u0103");              // ţară
    const HunspellDictionary romanian(key(QStringLiteral("Romanian"), files.dic(), files.aff(), true));
    // The word list holds only the comma-below letters, U+0219 and U+021B. The cedilla forms
    // U+015F and U+0163 pass because they are exchanged for these before the check.
    EXPECT_TRUE(romanian.isWordValid(sCedilla));
    EXPECT_TRUE(romanian.isWordValid(tCedilla));
    // The literal is split because the hex escape would otherwise swallow the "a" as another
    // digit.
    EXPECT_EQ(romanian.checkedBytes(sCedilla), QByteArray("\xC8\x99" "a"));
    EXPECT_TRUE(romanian.createSuggestionList(sCedilla).contains(QString::fromUtf8("\u0219a")))
        << "suggestions are asked for the word as typed";

    // The same files under another name: the replacement depends on the dictionary being called
    // "Romanian", not on its content.
    const HunspellDictionary otherName(key(QStringLiteral("Română"), files.dic(), files.aff(), true));
    EXPECT_FALSE(otherName.isWordValid(sCedilla));
    const HunspellDictionary insensitive(key(QStringLiteral("Romanian"), files.dic(), files.aff(), false));
    EXPECT_FALSE(insensitive.isWordValid(sCedilla)) << "upper-casing comes first and gives U+015E";
}

TEST(HunspellDictionaryTest, DeclaredEncodingsMapToCodecs)
{
    struct Case
    {
        QByteArray declared;
        QString codec;
    };
    // The declared names are matched without regard to case, and the expected side is the name the
    // codec reports, which can differ from the declared one, as with microsoft-cp1251 and
    // Windows-1251.
    const Case cases[] = {
        {"UTF-8", "UTF-8"},           {"utf-8", "UTF-8"},          {"ISO8859-1", "ISO 8859-1"},
        {"iso8859-2", "ISO 8859-2"},  {"ISO8859-7", "ISO 8859-7"}, {"ISO8859-13", "ISO 8859-13"},
        {"ISO8859-14", "ISO 8859-14"}, {"ISO8859-15", "ISO 8859-15"}, {"KOI8-R", "KOI8-R"},
        {"microsoft-cp1251", "Windows-1251"}, {"TIS620-2533", "TIS-620"},
    };
    for (const Case &c : cases) {
        const HunspellFiles files(c.declared, {"word"});
        // Starts before the dictionary is built, since an unsupported encoding is reported during
        // construction.
        testkit::LogCapture log;
        const HunspellDictionary dictionary(key(QStringLiteral("X"), files.dic(), files.aff(), true));
        EXPECT_EQ(dictionary.getCodecName(), c.codec) << c.declared.constData();
        EXPECT_TRUE(dictionary.isWordValid(QStringLiteral("word"))) << c.declared.constData();
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << c.declared.constData();
    }
}

TEST(HunspellDictionaryTest, WordsTravelInTheDictionarysEncoding)
{
    QTextCodec *koi8 = QTextCodec::codecForName("KOI8-R");
    ASSERT_NE(koi8, nullptr);
    const QString mama = QString::fromUtf8("мама");
    // The word list is stored in KOI8-R bytes, so the word is found only if the dictionary encodes
    // it the same way before asking the library.
    const HunspellFiles files("KOI8-R", {koi8->fromUnicode(mama)});
    const HunspellDictionary dictionary(key(QStringLiteral("Russian"), files.dic(), files.aff(), true));
    EXPECT_TRUE(dictionary.isWordValid(mama));
    EXPECT_EQ(dictionary.checkedBytes(mama), koi8->fromUnicode(mama));
    // The misspelling differs in the last letter. Finding the Unicode word in the list shows that
    // suggestions are decoded from KOI8-R on the way back.
    EXPECT_TRUE(dictionary.createSuggestionList(QString::fromUtf8("мамв")).contains(mama));
}

TEST(HunspellDictionaryTest, AnEncodingWithoutCodecFallsBackToLatin1WithOneWarning)
{
    // The byte E9 is é in Latin-1, so the word can be found only through the fallback encoding.
    const HunspellFiles files("ISCII-DEVANAGARI", {"caf\xE9"});
    testkit::LogCapture log;
    const HunspellDictionary dictionary(key(QStringLiteral("Odd"), files.dic(), files.aff(), true));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Unsupported dictionary encoding: encoding - ISCII-DEVANAGARI")});
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
    // Cleared after the construction messages have been counted, so the last check covers just the
    // two lookups.
    log.clear();
    EXPECT_TRUE(dictionary.isWordValid(QString::fromUtf8("café")));
    // The refusal of the unaccented form shows that é really reaches the library and is not
    // dropped or replaced.
    EXPECT_FALSE(dictionary.isWordValid(QStringLiteral("cafe")));
    EXPECT_TRUE(log.messages().isEmpty()) << "checks log nothing more";
}

TEST(HunspellDictionaryTest, DictionariesComeAndGoOnSeveralThreadsAtOnce)
{
    const HunspellFiles files("UTF-8", {"w\xC3\xB6rd"});
    const DictionaryKey utf8 = key(QStringLiteral("X"), files.dic(), files.aff(), true);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // Eight threads build and destroy a hundred dictionaries each, 800 in total. They share only
    // the key and the files, never a dictionary, so the test is about construction and destruction
    // running side by side.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 100; ++round) {
                const HunspellDictionary dictionary(utf8);
                if (!dictionary.isWordValid(QString::fromUtf8("w\u00F6rd")))
                    ++failures;
            }
        });
    }
    // The threads hold references to locals of this test, so they must all end before the count is
    // read and the scope is left.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(HunspellDictionaryTest, MissingFilesGiveADictionaryThatAcceptsNothing)
{
    // Empty paths still give an object that can be asked. It refuses a correct word and suggests
    // nothing, unlike the checker, which accepts words while a dictionary is loading.
    const HunspellDictionary dictionary(key(QStringLiteral("Empty"), QString(), QString(), true));
    EXPECT_FALSE(dictionary.isWordValid(QStringLiteral("hello")));
    EXPECT_TRUE(dictionary.createSuggestionList(QStringLiteral("hello")).isEmpty());
}

} // namespace
