/*
 * Checks the application's fonts, its drawn emoji images, the loading of font files from disk and
 * the marking of emoji runs in text. Expectations follow the families the machine has installed,
 * so several tests ask hasFamily first and accept the system font where Roboto is missing. The
 * loader tests share a fixture that clears the fonts folder below the resources directory, and
 * they read the outcome mostly from captured log messages. The emoji run tests rely on UTF-16
 * positions, in which the test emoji takes two places.
 */
#include "typography/CustomFontsLoader.h"
#include "typography/EmojiUtil.h"
#include "typography/Typography.h"

#include "prime/StandardDirs.h"
#include "testkit/LogCapture.h"
#include "testkit/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

const char *const robotoFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// U+1F600 lies outside the BMP, so the string has size() 2, a surrogate pair; the positions and
// lengths in the EmojiUtil tests count both halves.
QString emoji()
{
    return QString::fromUcs4(U"\U0001F600");
}

bool hasFamily(const QString &family)
{
    return QFontDatabase::families().contains(family);
}

TEST(TypographyTest, MonospacedFontIsFixedPitchAtTheApplicationFontSize)
{
    Typography *typography = Typography::global();
    EXPECT_EQ(Typography::global(), typography);
    const QFont font = typography->monospacedFont();
    EXPECT_EQ(font.pointSizeF(), QGuiApplication::font().pointSizeF());
    if (hasFamily(QStringLiteral("Roboto Mono")))
        EXPECT_EQ(font.family(), "Roboto Mono");
    else
        EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

TEST(TypographyTest, ApplicationBodyAndEditFonts)
{
    Typography *typography = Typography::global();
    const QFont basic = typography->basicApplicationFont();
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // QFont::pointSize() is -1 for a font sized in pixels, so this requires a size in points, the
    // unit that size steps need.
    EXPECT_NE(basic.pointSize(), -1);
    EXPECT_GT(QFontMetrics(basic).xHeight(), QFontMetrics(general).xHeight()); // three steps up
    if (hasFamily(QStringLiteral("Roboto")))
        EXPECT_EQ(basic.family(), "Roboto");
    else
        EXPECT_EQ(basic.family(), general.family());

    EXPECT_EQ(typography->textEditFont(nullptr), QGuiApplication::font());
    EXPECT_GT(typography->bodyFont(nullptr).pointSizeF(), QGuiApplication::font().pointSizeF());
}

TEST(TypographyTest, EmojiFonts)
{
    const QFont font = Typography::global()->emojiFont();
    EXPECT_EQ(font, Typography::createEmojiFont());
    EXPECT_EQ(font.family(), "Noto Color Emoji");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 14.0);
    EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);

    // The base font gives slant and weight, but its family and hinting are replaced: bold italic
    // Roboto becomes bold italic Noto Color Emoji.
    QFont base(QStringLiteral("Roboto"));
    base.setPointSizeF(11);
    base.setItalic(true);
    base.setWeight(QFont::Bold);
    const QFont matched = Typography::emojiFont(base);
    EXPECT_EQ(matched.family(), "Noto Color Emoji");
    EXPECT_TRUE(matched.italic());
    EXPECT_EQ(matched.weight(), QFont::Bold);
    EXPECT_GT(matched.pointSizeF(), 0.0);
    EXPECT_EQ(matched.hintingPreference(), QFont::PreferNoHinting);
}

TEST(TypographyTest, EmojiImages)
{
    testkit::LogCapture log;
    for (int side : {1, 0, -4})
        EXPECT_TRUE(Typography::emojiFromEmojiFont(emoji(), side).isNull()) << side;
    EXPECT_TRUE(log.messages().isEmpty());

    const QImage first = Typography::emojiFromEmojiFont(emoji(), 32);
    ASSERT_EQ(first.size(), QSize(32, 32));
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(Typography::emojiFromEmojiFont(emoji(), 32), first); // the cached size draws the same
    if (hasFamily(QStringLiteral("Noto Color Emoji"))) {
        // Counts pixels with any opacity; more than 32 of the 1024 must be drawn, so an empty or
        // nearly empty image fails. Without the emoji font only size, format and repeatability are
        // checked.
        int inked = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                inked += qAlpha(first.pixel(x, y)) > 0;
        EXPECT_GT(inked, 32);
    }
}

// The expected images are drawn first on this thread, then six threads ask for the same four sizes
// at once; a mix-up in shared state could show as a differing image.
TEST(TypographyTest, EmojiImagesFromManyThreads)
{
    const QList<int> sides{17, 23, 40, 64};
    QList<QImage> expected;
    for (int side : sides)
        expected << Typography::emojiFromEmojiFont(emoji(), side);
    std::vector<std::thread> threads;
    // Sized before the threads start: each thread appends only to its own results[t], so the
    // vector never moves and needs no lock.
    std::vector<QList<QImage> > results(6);
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int side : sides)
                results[t] << Typography::emojiFromEmojiFont(emoji(), side);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const QList<QImage> &result : results)
        EXPECT_EQ(result, expected);
}

TEST(TypographyTest, WindowsOnlyStepOnlyLogs)
{
    testkit::LogCapture log;
    int argc = 0;
    Typography::setupFreeTypeFontEngineForWindows(&argc, nullptr);
    EXPECT_TRUE(log.contains("Calling this method only makes sense on Windows."));
}

// Each test starts without the fonts folder and removes it afterwards, so files written by one
// test cannot reach the next through the disk. Tests that need the folder create it themselves
// with mkpath.
class CustomFontsLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = StandardDirs::resourcesDir().absolutePath() + QStringLiteral("/fonts");
        QDir(m_dir).removeRecursively();
    }
    void TearDown() override { QDir(m_dir).removeRecursively(); }

    // The folder must exist first. A failed ASSERT_TRUE leaves only this helper, not the calling
    // test; the QFile destructor closes the file and flushes the bytes.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString m_dir;
};

// Fontconfig with no font folder at all: the font database lacks the installed families.
bool missingFolderIsReportedWithoutInstalledFonts()
{
    testkit::LogCapture log;
    CustomFontsLoader::loadCustomFontsFromDisk();
    return !hasFamily(QStringLiteral("Roboto")) && log.contains("Font directory not found: ");
}

TEST_F(CustomFontsLoaderTest, MissingAndEmptyFolders)
{
    testkit::LogCapture log;
    EXPECT_TRUE(CustomFontsLoader::customFontsDir().isEmpty()); // developer folders are off by default
    // The installed Roboto and Noto Color Emoji stand in for the folder: nothing to say.
    ASSERT_TRUE(hasFamily(QStringLiteral("Roboto")) && hasFamily(QStringLiteral("Noto Color Emoji")));
    CustomFontsLoader::loadCustomFontsFromDisk();
    EXPECT_FALSE(log.anyContains(QStringLiteral("Font directory not found"))) << log.messages().join(u'\n').toStdString();

    ASSERT_TRUE(QDir().mkpath(m_dir));
    EXPECT_EQ(CustomFontsLoader::customFontsDir(), m_dir);
    log.clear();
    CustomFontsLoader::loadCustomFontsFromDisk();
    EXPECT_TRUE(log.contains("No *.ttf files found in " + m_dir));
}

// Without the installed families the missing folder is reported: the child process
// starts with a fontconfig that knows no fonts.
TEST_F(CustomFontsLoaderTest, AMissingFolderIsReportedWhereTheSystemLacksTheFamilies)
{
    QTemporaryDir fontconfig;
    ASSERT_TRUE(fontconfig.isValid());
    QFile config(fontconfig.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + fontconfig.path().toUtf8()
                 + "</cachedir></fontconfig>\n");
    config.close();
    // A null array means the variable was unset, as opposed to set but empty, which decides below
    // between removing and restoring it.
    const QByteArray savedConfig = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
    // The child process hands its result back as exit code 0 or 1, since nothing it changes in
    // memory reaches this process. The variable must be set before it starts.
    EXPECT_EXIT(testkit::exitRemoving(fontconfig, missingFolderIsReportedWithoutInstalledFonts() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    if (savedConfig.isNull())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", savedConfig);
}

// Broken files act as probes: each one the loader reads is refused and logged.
TEST_F(CustomFontsLoaderTest, LoadsVisibleTrueTypeFilesOnly)
{
    // Upper.TTF and other.ttf should be tried, so exactly two failures are expected: the suffix is
    // matched without regard to case, while the hidden file, the .otf file and the symbolic link
    // are passed over.
    ASSERT_TRUE(QDir().mkpath(m_dir));
    const QByteArray broken = "not a font";
    write("Upper.TTF", broken);
    write("other.ttf", broken);
    write(".hidden.ttf", broken);
    write("open.otf", broken);
    QTemporaryDir outside;
    const QString target = outside.filePath("target.ttf");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    ASSERT_TRUE(QFile::link(target, m_dir + "/link.ttf"));
    const bool haveRoboto = QFile::exists(robotoFile);
    if (haveRoboto) {
        ASSERT_TRUE(QFile::copy(robotoFile, m_dir + "/Roboto-Regular.ttf"));
    }

    testkit::LogCapture log;
    CustomFontsLoader::loadCustomFontsFromDisk();
    const QStringList warnings = log.messages(QtWarningMsg);
    EXPECT_TRUE(warnings.contains("Failed to load font: " + m_dir + "/Upper.TTF"));
    EXPECT_TRUE(warnings.contains("Failed to load font: " + m_dir + "/other.ttf"));
    EXPECT_EQ(warnings.filter("Failed to load font: ").size(), 2) << warnings.join('\n').toStdString();
    if (haveRoboto) {
        EXPECT_TRUE(hasFamily(QStringLiteral("Roboto")));
    }
}

TEST(EmojiUtilTest, LayoutRanges)
{
    // Positions: a 0, b 1, emoji 2-3, c 4, two emojis 5-8. Neighbouring emojis share one range, so
    // the lengths are 2 and 4.
    QTextLayout layout(QStringLiteral("ab") + emoji() + QStringLiteral("c") + emoji() + emoji());
    const QList<QTextLayout::FormatRange> ranges = EmojiUtil::createFormatRanges(&layout);
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges[0].start, 2);
    EXPECT_EQ(ranges[0].length, 2);
    EXPECT_EQ(ranges[1].start, 5);
    EXPECT_EQ(ranges[1].length, 4);
    EXPECT_EQ(ranges[0].format.font().family(), "Noto Color Emoji");

    QTextLayout plain(QStringLiteral("plain \u263A text")); // an emoji inside the BMP is no run
    EXPECT_TRUE(EmojiUtil::createFormatRanges(&plain).isEmpty());
}

TEST(EmojiUtilTest, DocumentRunsInOneUndoStep)
{
    // A document without emojis must stay untouched: no undo step and no modified flag.
    QTextDocument plain;
    plain.setPlainText(QStringLiteral("no emoji here"));
    plain.setModified(false);
    EmojiUtil::substituteEmojis(&plain);
    EXPECT_EQ(plain.availableUndoSteps(), 0);
    EXPECT_FALSE(plain.isModified());

    QTextDocument document;
    // Positions: a 0, emoji 1-2, b 3, line break 4, c 5, emojis 6-9. Positions 1 and 2 are the two
    // halves of one pair, and 7 lies in the run of the second paragraph.
    document.setPlainText(QStringLiteral("a") + emoji() + QStringLiteral("b\nc") + emoji() + emoji());
    // Clears the history left by setPlainText, so that the single undo below can only concern the
    // substitution.
    document.clearUndoRedoStacks();
    EmojiUtil::substituteEmojis(&document);
    EXPECT_TRUE(document.isUndoAvailable());
    EXPECT_TRUE(document.isLayoutEnabled());

    QTextCursor cursor(&document);
    auto familyAt = [&](int position) {
        cursor.setPosition(position + 1); // the format of the character before the cursor
        return cursor.charFormat().font().family();
    };
    EXPECT_EQ(familyAt(1), "Noto Color Emoji");
    EXPECT_EQ(familyAt(2), "Noto Color Emoji");
    EXPECT_NE(familyAt(3), "Noto Color Emoji");
    EXPECT_EQ(familyAt(7), "Noto Color Emoji");
    EXPECT_NE(familyAt(0), "Noto Color Emoji");

    document.undo(); // one step takes back every run
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_NE(familyAt(1), "Noto Color Emoji");
    EXPECT_NE(familyAt(7), "Noto Color Emoji");

    QTextDocument empty;
    EmojiUtil::substituteEmojis(&empty);
    EXPECT_EQ(empty.availableUndoSteps(), 0);
}

} // namespace
