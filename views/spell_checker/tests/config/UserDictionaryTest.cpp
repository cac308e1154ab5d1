/*
 * Tests the user's own word list against real files: loading in the constructor, saving with each
 * added word, and taking over an older file from the home folder. The path helpers and the
 * byte-level read and write let a test prepare the file and compare exactly what was saved.
 * Several tests change the file behind a living UserDictionary, because addWord has to take
 * account of what is on disk as well as its own list.
 */
#include "impl/UserDictionary.h"

#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using spell_checker_impl::UserDictionary;

namespace {

// The user dictionary folder of the test's data location and the older file in the
// home folder, both absent at the start.
class UserDictionaryTest : public ::testing::Test
{
protected:
    // Removing the whole folder also clears the case where a test has put a folder in the place of
    // the file. TearDown runs the same steps, so nothing is left for other tests.
    void SetUp() override
    {
        QDir(folder()).removeRecursively();
        QFile::remove(oldFile());
    }

    void TearDown() override { SetUp(); }

    static QString folder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/user_dictionaries");
    }
    static QString file() { return folder() + QStringLiteral("/user-dict.dic"); }
    static QString oldFile() { return QDir::homePath() + QStringLiteral("/user-dict.dic"); }

    // Returns a fixed text when the file cannot be opened, so a missing file never passes for an
    // empty one in a comparison.
    static QByteArray read(const QString &pathName)
    {
        QFile f(pathName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    // Replaces the whole content. The parent folder is made first because SetUp removes it, and
    // the file is closed when the helper returns, before a dictionary reads it.
    static void write(const QString &pathName, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(pathName).absolutePath());
        QFile f(pathName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(UserDictionaryTest, StartsEmptyMakesTheFolderAtOnceAndTheFileOnTheFirstWord)
{
    UserDictionary dictionary;
    EXPECT_TRUE(dictionary.words().isEmpty());
    EXPECT_EQ(UserDictionary::dictFilePathName(), file());
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    // Constructing alone prepares the folder but writes no file; the first addWord does that.
    EXPECT_FALSE(QFile::exists(file()));

    dictionary.addWord(QStringLiteral("Ombrix"));
    dictionary.addWord(QString::fromUtf8("naïve"));
    // Each word ends with a carriage return and line feed, and the text is UTF-8: the letter ï
    // becomes the two bytes C3 AF.
    EXPECT_EQ(read(file()), QByteArray("Ombrix\r\nna\xC3\xAFve\r\n"));
    EXPECT_TRUE(dictionary.containsWord(QStringLiteral("Ombrix")));
    EXPECT_FALSE(dictionary.containsWord(QStringLiteral("ombrix")));
}

TEST_F(UserDictionaryTest, ReadsLineEndsBlankLinesAndALastLineWithoutBreak)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList words;
        QByteArray savedAfterAdding;
    };
    // Saving rewrites the whole list with uniform line ends, whatever the file had before. A blank
    // line between words is kept as an empty word and duplicates stay, but a final break adds no
    // empty word: "one\n\none\n" gives one, an empty word and one.
    const Case cases[] = {
        {"crlf", "one\r\ntwo\r\n", {"one", "two"}, "one\r\ntwo\r\nnew\r\n"},
        {"lf only", "one\ntwo\n", {"one", "two"}, "one\r\ntwo\r\nnew\r\n"},
        {"no final break", "one\r\ntwo", {"one", "two"}, "one\r\ntwo\r\nnew\r\n"},
        {"blank line and duplicate", "one\n\none\n", {"one", "", "one"}, "one\r\n\r\none\r\nnew\r\n"},
        {"empty file", "", {}, "new\r\n"},
    };
    for (const Case &c : cases) {
        write(file(), c.bytes);
        // A new object for each case, since the words are read in the constructor.
        UserDictionary dictionary;
        EXPECT_EQ(dictionary.words(), c.words) << c.name;
        dictionary.addWord(QStringLiteral("new"));
        EXPECT_EQ(read(file()), c.savedAfterAdding) << c.name;
    }
}

TEST_F(UserDictionaryTest, AWordDifferingInCaseIsNewAndAListedWordIsRefused)
{
    write(file(), "Word\r\n");
    UserDictionary dictionary;
    dictionary.addWord(QStringLiteral("word"));
    EXPECT_EQ(read(file()), QByteArray("Word\r\nword\r\n"));

    // The dictionary already knows both words. This content has a bare line feed and no final
    // break, so even a save with the same words would change the bytes.
    write(file(), "Word\nword");
    const QDateTime before = QFileInfo(file()).lastModified();
    testkit::LogCapture log;
    dictionary.addWord(QStringLiteral("Word"));
    EXPECT_TRUE(log.contains(QStringLiteral("Word Word alredy is in user dictionary.")));
    EXPECT_EQ(read(file()), QByteArray("Word\nword")) << "the file is left untouched";
    // The time stamp is a second witness that no write took place, even one with identical bytes.
    EXPECT_EQ(QFileInfo(file()).lastModified(), before);
}

TEST_F(UserDictionaryTest, TakesOverTheFileOfTheHomeFolder)
{
    write(oldFile(), "legacy\r\n");
    UserDictionary dictionary;
    EXPECT_EQ(dictionary.words(), QStringList{QStringLiteral("legacy")});
    // The content is copied to the new place while constructing, without a word being added.
    EXPECT_EQ(read(file()), QByteArray("legacy\r\n"));
    EXPECT_TRUE(QFile::exists(oldFile())) << "the old file stays";

    // Once the new file exists the old one is not read again.
    write(oldFile(), "other\r\n");
    EXPECT_EQ(UserDictionary().words(), QStringList{QStringLiteral("legacy")});
}

TEST_F(UserDictionaryTest, TwoSessionsAddingInTurnLoseNoWord)
{
    write(file(), "shared\r\n");
    // Both objects start with only "shared" in memory. Each addWord must therefore take in the
    // other's saved words before writing, or second would save "beta" without "alpha".
    UserDictionary first;
    UserDictionary second;
    first.addWord(QStringLiteral("alpha"));
    second.addWord(QStringLiteral("beta"));
    first.addWord(QStringLiteral("gamma"));
    // Already saved by the other session: taken in, nothing written twice.
    testkit::LogCapture log;
    second.addWord(QStringLiteral("gamma"));
    // A word in the object's own list is refused with a message, but this one was known only from
    // the file, so it is accepted silently.
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(read(file()), QByteArray("shared\r\nalpha\r\nbeta\r\ngamma\r\n"));
    EXPECT_TRUE(second.containsWord(QStringLiteral("alpha")));
    EXPECT_TRUE(second.containsWord(QStringLiteral("gamma")));
    EXPECT_EQ(UserDictionary().words(),
              (QStringList{QStringLiteral("shared"), QStringLiteral("alpha"), QStringLiteral("beta"),
                           QStringLiteral("gamma")}));
}

TEST_F(UserDictionaryTest, AnUnreadableFileIsNeitherLoadedNorOverwritten)
{
    // A folder where the file should be cannot be opened, whoever runs the test.
    QDir().mkpath(file());
    testkit::LogCapture log;
    // Loading fails here in the constructor, and the object has to remain usable with an empty
    // list.
    UserDictionary dictionary;
    EXPECT_TRUE(dictionary.words().isEmpty());
    EXPECT_TRUE(log.anyContains(QStringLiteral("Cannot open user dictionary file:") + file()));

    dictionary.addWord(QStringLiteral("kept"));
    EXPECT_TRUE(dictionary.containsWord(QStringLiteral("kept"))) << "accepted for the rest of the session";
    EXPECT_TRUE(QFileInfo(file()).isDir());

    // A file that cannot be replaced: the save fails loudly, the word stays accepted.
    QDir(file()).removeRecursively();
    // Built while the path is free, so this object loads without trouble. The obstacle returns
    // only afterwards, which moves the failure to the save.
    UserDictionary writable;
    QDir().mkpath(file());
    // Drops the messages of the first object, so the one checked below must come from this
    // addWord.
    log.clear();
    writable.addWord(QStringLiteral("lost?"));
    EXPECT_TRUE(writable.containsWord(QStringLiteral("lost?")));
    EXPECT_TRUE(QFileInfo(file()).isDir());
    EXPECT_TRUE(log.anyContains(QStringLiteral("Cannot open user dictionary file:")));
    // Called directly to see the result of a failed save, which addWord does not hand back to its
    // caller.
    EXPECT_FALSE(writable.saveToFile());
    EXPECT_TRUE(log.anyContains(QStringLiteral("Cannot create user dictionary file:") + file()));
}

} // namespace
