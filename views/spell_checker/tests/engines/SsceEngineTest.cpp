/*
 * Drives the C-style spelling engine directly, and tests the session class's bounded edit
 * distance. Most tests share a fixture that opens one session beforehand and closes it afterwards.
 * A test opens lexicons in that session, sets options, and then checks words or asks for
 * suggestions; results and negative error codes come back as return values. The last two tests
 * stand outside the fixture: one runs sessions on several threads, the other calls the distance
 * function without a session.
 */
#include "../fixtures/LexiconFolder.h"

#include "impl/ssce/Ssce.h"
#include "impl/ssce/SsceSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

using spell_check_test::compactLexicon;
using spell_check_test::writeFile;

namespace {

// The result owns a zero-terminated array, which the engine takes by pointer. Callers keep it in a
// local variable, as the pointer from c_str() is valid only as long as the string.
std::u16string units(const QString &text)
{
    return text.toStdU16String();
}

// One engine session over lexicons written by the test.
class SsceEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_session = SSCE_OpenSession();
        ASSERT_GE(m_session, 0);
    }

    // googletest runs this even after a failed test body, so an aborted test does not leave its
    // session open.
    void TearDown() override { SSCE_CloseSession(m_session); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString pathName = m_dir.filePath(name);
        writeFile(pathName, bytes);
        return pathName;
    }

    // Returns the id of the lexicon, counted from 0 in the order of opening, or a negative error
    // code. The temporary from encodeName lives until the call has returned.
    SSCE_S16 open(const QString &pathName) { return SSCE_OpenLex(m_session, QFile::encodeName(pathName).constData(), 0); }

    int check(const QString &word)
    {
        const std::u16string w = units(word);
        std::array<SSCE_CHAR, 81> replacement{};
        return SSCE_CheckWord(m_session, reinterpret_cast<const SSCE_CHAR *>(w.c_str()), replacement.data(), 81);
    }

    // Calls the engine and decodes the buffer step by step, so that a badly terminated buffer is
    // reported as a failure. The result code and the scores stay in m_lastResult and m_lastScores
    // until the next call.
    QStringList suggest(const QString &word, int bufferSize = 1620, SSCE_S16 scoreCount = 20, SSCE_S16 depth = 50)
    {
        const std::u16string w = units(word);
        // Filled with a non-zero value so that each 0 found afterwards was written by the engine.
        // In a zeroed buffer a missing terminator would go unnoticed.
        std::vector<SSCE_CHAR> buffer(size_t(bufferSize), 0xFFFF);
        std::vector<SSCE_S16> scores(size_t(scoreCount), SSCE_S16(0));
        m_lastResult = SSCE_Suggest(m_session, reinterpret_cast<const SSCE_CHAR *>(w.c_str()), depth, buffer.data(),
                                    bufferSize, scores.data(), scoreCount);
        QStringList list;
        size_t position = 0;
        // A 0 where a string should start ends the list. For hell, 0, 0 the first pass takes units
        // 0 to 3, moves on to 5 and stops there.
        while (position < buffer.size() && buffer[position] != 0) {
            size_t end = position;
            while (end < buffer.size() && buffer[end] != 0)
                ++end;
            if (end == buffer.size()) {
                ADD_FAILURE() << "a suggestion runs past the buffer";
                break;
            }
            list.append(QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer.data() + position),
                                           qsizetype(end - position)));
            position = end + 1;
        }
        // Fails with position equal to the size when the strings fill the buffer exactly and leave
        // no room for the closing 0.
        EXPECT_LT(position, buffer.size()) << "the list is ended by an empty string inside the buffer";
        m_lastScores = scores;
        return list;
    }

    QTemporaryDir m_dir;
    // Negative until SetUp has opened a session, as 0 is a valid id.
    SSCE_S16 m_session = -1;
    SSCE_S16 m_lastResult = 0;
    std::vector<SSCE_S16> m_lastScores;
};

TEST_F(SsceEngineTest, TextAndCompactLexiconsAcceptTheirWords)
{
    // The text lexicon begins with a UTF-8 byte order mark and mixes line ends, surrounding blanks
    // and empty lines; the words have to come out bare. The ids 0 here and 1 below show that both
    // lexicons stay open side by side.
    EXPECT_EQ(open(file(QStringLiteral("extra.tlx"), "\xEF\xBB\xBFzorblat\r\n  quux  \n\n\xC3\xA9t\xC3\xA9\n")), 0);
    EXPECT_EQ(open(file(QStringLiteral("main.clx"),
                        compactLexicon({QStringLiteral("cat"), QStringLiteral("cats"), QStringLiteral("dog"),
                                        QString::fromUtf8("\u00FCber"), QString::fromUtf8("\U0001F600ok")}))),
              1);
    struct Case
    {
        QString word;
        int result;
    };
    // ca is only the beginning of stored words and dogs continues one, so a match has to cover the
    // whole word. The empty word counts as correct, and 200 letters are reported as misspelled,
    // not as an error.
    const Case cases[] = {
        {"zorblat", SSCE_OK_RSLT}, {"quux", SSCE_OK_RSLT}, {QString::fromUtf8("été"), SSCE_OK_RSLT},
        {"cat", SSCE_OK_RSLT},     {"cats", SSCE_OK_RSLT}, {"dog", SSCE_OK_RSLT},
        {QString::fromUtf8("über"), SSCE_OK_RSLT}, {QString::fromUtf8("\U0001F600ok"), SSCE_OK_RSLT},
        {"", SSCE_OK_RSLT},        {"ca", SSCE_MISSPELLED_WORD_RSLT}, {"dogs", SSCE_MISSPELLED_WORD_RSLT},
        {QString(200, u'a'), SSCE_MISSPELLED_WORD_RSLT},
    };
    for (const Case &c : cases)
        EXPECT_EQ(check(c.word), c.result) << c.word.toStdString();
}

TEST_F(SsceEngineTest, CaseOption)
{
    ASSERT_GE(open(file(QStringLiteral("w.tlx"), "hello\nNASA\nRomeo\n")), 0);
    struct Case
    {
        const char *word;
        bool sensitive;
        bool insensitive;
    };
    // With case sensitivity a word passes as stored, fully in capitals, or, if stored in lower
    // case, with an initial capital. So Nasa fails against NASA and romeo against Romeo, while
    // ROMEO passes.
    const Case cases[] = {
        {"hello", true, true},  {"Hello", true, true},  {"HELLO", true, true}, {"hELLO", false, true},
        {"NASA", true, true},   {"Nasa", false, true},  {"nasa", false, true}, {"Romeo", true, true},
        {"ROMEO", true, true},  {"romeo", false, true},
    };
    for (const Case &c : cases) {
        SSCE_SetOption(m_session, SSCE_CASE_SENSITIVE_OPT, 1);
        EXPECT_EQ(check(QString::fromLatin1(c.word)) == SSCE_OK_RSLT, c.sensitive) << c.word << " sensitive";
        SSCE_SetOption(m_session, SSCE_CASE_SENSITIVE_OPT, 0);
        EXPECT_EQ(check(QString::fromLatin1(c.word)) == SSCE_OK_RSLT, c.insensitive) << c.word << " insensitive";
    }
}

TEST_F(SsceEngineTest, CheckingOptions)
{
    ASSERT_GE(open(file(QStringLiteral("w.tlx"), "don't\nl'\nhomme\nhaus\ntuer\nschluessel\n")), 0);
    SSCE_SetOption(m_session, SSCE_CASE_SENSITIVE_OPT, 1);
    struct Case
    {
        SSCE_U32 option;
        const char *word;
    };
    // The lexicon has don't with the straight apostrophe. l'homme breaks up into l' and homme, and
    // haustuerschluessel into three parts: haus, tuer and schluessel. The last two words are not
    // stored and pass by their form alone.
    const Case cases[] = {
        {SSCE_TYPOGRAPHIC_APOSTROPHE_OPT, "don\u2019t"},
        {SSCE_SPLIT_CONTRACTED_WORDS_OPT, "l'homme"},
        {SSCE_SPLIT_WORDS_OPT, "haustuerschluessel"},
        {SSCE_IGNORE_ALL_CAPS_WORD_OPT, "QXZW"},
        {SSCE_IGNORE_MIXED_DIGITS_OPT, "qx9"},
    };
    // Each option is switched on alone and off again, so a word can pass only through its own
    // option and the next case starts from the same state.
    for (const Case &c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(check(word), SSCE_MISSPELLED_WORD_RSLT) << c.word << " without its option";
        ASSERT_EQ(SSCE_SetOption(m_session, c.option, 1), 0);
        EXPECT_EQ(check(word), SSCE_OK_RSLT) << c.word << " with its option";
        SSCE_SetOption(m_session, c.option, 0);
    }
    SSCE_SetOption(m_session, SSCE_SPLIT_WORDS_OPT, 1);
    EXPECT_EQ(check(QStringLiteral("haustu")), SSCE_MISSPELLED_WORD_RSLT) << "parts shorter than 3 units";
}

TEST_F(SsceEngineTest, SuggestionsAreRankedByEditsAndWrittenAsWholeStrings)
{
    // The words are not in ascending order, which the engine demands of a compact lexicon, so
    // compactLexicon has to sort them.
    ASSERT_GE(open(file(QStringLiteral("main.clx"),
                        compactLexicon({QStringLiteral("hello"), QStringLiteral("help"), QStringLiteral("hell"),
                                        QStringLiteral("yellow"), QStringLiteral("world"), QStringLiteral("the"),
                                        QStringLiteral("cat"), QStringLiteral("wonderful")}))),
              0);
    SSCE_SetOption(m_session, SSCE_SUGGEST_TYPOGRAPHICAL_OPT, 1);
    // One edit for a word of four units; equal distances in lexicon order.
    EXPECT_EQ(suggest(QStringLiteral("helo")), (QStringList{QStringLiteral("hell"), QStringLiteral("hello"),
                                                            QStringLiteral("help")}));
    // The return value counts the suggestions, and the first score belongs to a word one edit
    // away.
    EXPECT_EQ(m_lastResult, 3);
    EXPECT_EQ(m_lastScores.at(0), 80);

    EXPECT_EQ(suggest(QStringLiteral("Helo")).value(0), QStringLiteral("Hell")) << "the typed capital is kept";
    EXPECT_EQ(suggest(QStringLiteral("HELO")).value(0), QStringLiteral("HELL"));
    // The number of scores also caps the list: with room for two, the third candidate, help, is
    // dropped.
    EXPECT_EQ(suggest(QStringLiteral("helo"), 1620, 2), (QStringList{QStringLiteral("hell"), QStringLiteral("hello")}));
    // "hell" with its 0 and the final 0 fill 6 units; "hello" would need 6 more.
    EXPECT_EQ(suggest(QStringLiteral("helo"), 7), QStringList{QStringLiteral("hell")});
    // Two units cannot hold a candidate with its 0 and the closing 0, so the list is empty but
    // still has to be ended properly.
    EXPECT_EQ(suggest(QStringLiteral("helo"), 2), QStringList());
    // help and yellow are two edits away from hello, beyond the limit of one that still applies at
    // five units.
    EXPECT_EQ(suggest(QStringLiteral("hello")), QStringList{QStringLiteral("hell")}) << "never the word itself";
    EXPECT_EQ(suggest(QStringLiteral("hlelo")), QStringList{QStringLiteral("hello")}) << "a swap is one edit";
    // wonderful takes two insertions, o and u, which this seven-unit word is allowed at depth 50
    // but not at depth 0 below.
    EXPECT_EQ(suggest(QStringLiteral("wnderfl")), QStringList{QStringLiteral("wonderful")});
    EXPECT_EQ(suggest(QStringLiteral("wnderfl"), 1620, 20, 0), QStringList()) << "depth 0 allows one edit";

    SSCE_SetOption(m_session, SSCE_SUGGEST_SPLIT_WORDS_OPT, 1);
    EXPECT_TRUE(suggest(QStringLiteral("thecat")).contains(QStringLiteral("the cat")));
    // Split-word suggestions are still on, but helo has no split into stored words, so the list
    // comes out empty once the edit-based search is off.
    SSCE_SetOption(m_session, SSCE_SUGGEST_TYPOGRAPHICAL_OPT, 0);
    EXPECT_EQ(suggest(QStringLiteral("helo")), QStringList()) << "typographical suggestions are off";
    // With the edit-based search still off, world has to come from the phonetic search.
    SSCE_SetOption(m_session, SSCE_SUGGEST_PHONETIC_OPT, 1);
    EXPECT_TRUE(suggest(QStringLiteral("wurld")).contains(QStringLiteral("world")));
}

TEST_F(SsceEngineTest, RefusedLexiconsAndSessions)
{
    QByteArray good = compactLexicon({QStringLiteral("a"), QStringLiteral("b")});
    // Returns a copy of the valid file with some bytes overwritten in place. The length stays the
    // same, so each case differs from the valid file only at that spot.
    auto with = [&good](int offset, const QByteArray &bytes) {
        QByteArray changed = good;
        changed.replace(offset, bytes.size(), bytes);
        return changed;
    };
    struct Case
    {
        const char *name;
        QString fileName;
        QByteArray bytes;
        int error;
    };
    // The count of 2 is at byte 8, so 3 promises more entries than exist and 1 leaves bytes over.
    // An entry is the number of bytes shared with the previous word, the suffix length and the
    // suffix. The first word's length and letter are at bytes 17 and 18, the second entry at 19 to
    // 21. Writing c at 18 therefore puts c before b, and writing a at 21 stores a twice.
    const Case cases[] = {
        {"version 2", "v.clx", with(4, QByteArray("\x02", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"flags", "f.clx", with(6, QByteArray("\x01", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"count too large", "c.clx", with(8, QByteArray("\x03", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"count too small", "s.clx", with(8, QByteArray("\x01", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"trailing bytes", "t.clx", good + "x", SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"truncated", "u.clx", good.left(good.size() - 1), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"header only", "h.clx", good.left(10), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        // Second entry: shares 2 bytes with a 1-byte word.
        {"shared too long", "p.clx", with(19, QByteArray("\x02", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"not ascending", "o.clx", with(17, QByteArray("\x01" "c", 2)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"repeated word", "r.clx", with(21, QByteArray("a", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"invalid utf-8", "i.clx", with(21, QByteArray("\xFF", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"empty suffix", "e.clx", with(20, QByteArray("\x00", 1)), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"word too long", "l.clx", compactLexicon({QString(81, u'x')}), SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"plain text as main lexicon", "words.clx", "a\nb\n", SSCE_UNKNOWN_LEX_FORMAT_ERR},
        {"other extension", "words.txt", "a\nb\n", SSCE_UNKNOWN_LEX_FORMAT_ERR},
    };
    for (const Case &c : cases)
        EXPECT_EQ(open(file(c.fileName, c.bytes)), c.error) << c.name;
    // Several refused files have an intact entry for a before the broken one, so words read before
    // the error must not remain in the session.
    EXPECT_EQ(check(QStringLiteral("a")), SSCE_MISSPELLED_WORD_RSLT) << "a refused lexicon adds no word";

    EXPECT_EQ(open(QString()), SSCE_FILE_NOT_FOUND_ERR);
    EXPECT_EQ(open(m_dir.filePath(QStringLiteral("missing.tlx"))), SSCE_FILE_NOT_FOUND_ERR);
    // A directory exists but cannot be opened as a file, hence a different error from a missing
    // path.
    EXPECT_EQ(open(m_dir.path()), SSCE_FILE_OPEN_ERR);
    EXPECT_EQ(SSCE_OpenLex(m_session, nullptr, 0), SSCE_FILE_NOT_FOUND_ERR);
    // The id is 0, so the refused files before it have taken none.
    EXPECT_EQ(open(file(QStringLiteral("empty.tlx"), QByteArray())), 0) << "an empty text lexicon is a lexicon";

    // A second session is closed for these checks, because the fixture's own one is still used
    // below and closed in TearDown.
    const SSCE_S16 closed = SSCE_OpenSession();
    ASSERT_GE(closed, 0);
    EXPECT_EQ(SSCE_CloseSession(closed), 0);
    const SSCE_CHAR word[] = {u'a', 0};
    SSCE_CHAR buffer[8];
    SSCE_S16 scores[2];
    EXPECT_EQ(SSCE_CloseSession(closed), SSCE_BAD_SESSION_ID_ERR);
    EXPECT_EQ(SSCE_SetOption(closed, SSCE_CASE_SENSITIVE_OPT, 1), SSCE_BAD_SESSION_ID_ERR);
    // x.tlx was not created either, so this also fixes that the session is tested before the file.
    EXPECT_EQ(SSCE_OpenLex(closed, "x.tlx", 0), SSCE_BAD_SESSION_ID_ERR);
    EXPECT_EQ(SSCE_CheckWord(closed, word, buffer, 8), SSCE_BAD_SESSION_ID_ERR);
    EXPECT_EQ(SSCE_Suggest(closed, word, 50, buffer, 8, scores, 2), SSCE_BAD_SESSION_ID_ERR);
    EXPECT_EQ(SSCE_CheckWord(-1, word, buffer, 8), SSCE_BAD_SESSION_ID_ERR);
    EXPECT_EQ(SSCE_CheckWord(m_session, nullptr, buffer, 8), SSCE_INVALID_WORD_ERR);
    EXPECT_EQ(SSCE_Suggest(m_session, word, 50, buffer, 1, scores, 2), SSCE_BUFFER_TOO_SMALL_ERR);
}

TEST_F(SsceEngineTest, ALexiconLargerThanTheLimitIsRefused)
{
    const QString pathName = m_dir.filePath(QStringLiteral("huge.tlx"));
    QFile huge(pathName);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit. resize() sets the length without the test having to write that much
    // data.
    ASSERT_TRUE(huge.resize(ssce_impl::SsceLexicon::MaxFileSize + 1));
    huge.close();
    EXPECT_EQ(open(pathName), SSCE_OUT_OF_MEMORY_ERR);
}

TEST(SsceEngineThreadsTest, SessionsWorkOnSeveralThreadsAtOnce)
{
    QTemporaryDir dir;
    const QString pathName = dir.filePath(QStringLiteral("w.clx"));
    QStringList words;
    for (int i = 0; i < 500; ++i)
        words.append(QStringLiteral("word%1").arg(i));
    writeFile(pathName, compactLexicon(words));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // Each of the six threads opens its own session in each of 20 rounds, all on the same
        // file. The lambda takes the locals by reference, which holds because the threads are
        // joined before those go out of scope. Failures are counted in an atomic and asserted once
        // at the end.
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                const SSCE_S16 session = SSCE_OpenSession();
                if (session < 0 || SSCE_OpenLex(session, QFile::encodeName(pathName).constData(), 0) < 0) {
                    ++failures;
                    continue;
                }
                SSCE_SetOption(session, SSCE_SUGGEST_TYPOGRAPHICAL_OPT, 1);
                const std::u16string known = u"word42";
                SSCE_CHAR buffer[256];
                SSCE_S16 scores[20];
                if (SSCE_CheckWord(session, reinterpret_cast<const SSCE_CHAR *>(known.c_str()), buffer, 256) != 0)
                    ++failures;
                // Swapping r and o gives word42, one edit away, so at least one suggestion must
                // come.
                const std::u16string typo = u"wrod42";
                if (SSCE_Suggest(session, reinterpret_cast<const SSCE_CHAR *>(typo.c_str()), 50, buffer, 256, scores,
                                 20) <= 0) {
                    ++failures;
                }
                SSCE_CloseSession(session);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

// The distance counts insertions, deletions, replacements and swaps of neighbours, and is cut off
// at max + 1. A result above max says only that the limit was passed.
TEST(SsceSessionTest, BoundedDistance)
{
    using ssce_impl::SsceSession;
    struct Case
    {
        const char *a;
        const char *b;
        int max;
        int expected;
    };
    // kitten to sitting takes 3 edits: with max 3 that is the true distance, with max 2 the same 3
    // means more than 2. ca to ac is one swap, not two replacements, and ab to ba with max 0 gives
    // 1.
    const Case cases[] = {
        {"", "", 3, 0},          {"abc", "", 3, 3},       {"abc", "", 2, 3},        {"ca", "ac", 3, 1},
        {"kitten", "sitting", 3, 3}, {"kitten", "sitting", 2, 3}, {"abcdef", "abcdef", 0, 0}, {"ab", "ba", 0, 1},
        {"hello", "yellow", 3, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SsceSession::boundedDistance(QString::fromLatin1(c.a), QString::fromLatin1(c.b), c.max), c.expected)
            << c.a << " / " << c.b << " within " << c.max;
    }
}

} // namespace
