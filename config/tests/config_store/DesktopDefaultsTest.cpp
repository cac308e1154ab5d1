/*
 * Tests how the palette and font sections take defaults from answers that the program installs at
 * run time: whether the system theme can be watched, whether it is dark, and which monospaced font
 * to use. The tests cover no answers, full and partial sets of answers, and replacement while
 * other threads read. Each expected result is checked through a section as well as, in places,
 * through DesktopDefaults itself.
 */
#include "config_sections/DesktopDefaults.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/PaletteConfig.h"
#include "opts/Opts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every test starts and ends without installed answers.
class DesktopDefaultsTest : public ::testing::Test
{
protected:
    // The answers are state shared by the whole process, so one test's answers would otherwise
    // reach the next.
    void SetUp() override { DesktopDefaults::install({}); }
    void TearDown() override { DesktopDefaults::install({}); }
};

// A palette stored as following the system, in light mode.
PaletteConfig paletteStoredAsFollowingTheSystem()
{
    Opts stored;
    stored.putString("m_useSystemMode", "TRUE");
    stored.putString("m_isDarkMode", "FALSE");
    PaletteConfig palette;
    palette.fromOpts(stored);
    return palette;
}

TEST_F(DesktopDefaultsTest, WithoutInstalledAnswersTheThemeIsUnwatchedAndLightAndTheFontIsTheSystemFixedFont)
{
    // QFontInfo gives the family that is really used, which may differ from the name the system
    // font asks for.
    const QString systemFixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    // With an empty name the font comparisons below would prove nothing.
    ASSERT_FALSE(systemFixed.isEmpty());

    EXPECT_FALSE(DesktopDefaults::isSystemThemeWatcherSupported());
    EXPECT_FALSE(DesktopDefaults::isSystemThemeDark());
    EXPECT_EQ(DesktopDefaults::monospacedFontFamily(), systemFixed);

    PaletteConfig palette;
    // Following the system is refused while the theme cannot be watched, both through the setter
    // here and when a stored TRUE is loaded below.
    palette.setUseSystemMode(true);
    EXPECT_FALSE(palette.m_useSystemMode);
    const PaletteConfig stored = paletteStoredAsFollowingTheSystem();
    EXPECT_FALSE(stored.m_useSystemMode);
    EXPECT_FALSE(stored.m_isDarkMode);
    EXPECT_EQ(FontsAndUiScaleConfig().monospacedFontFamily(), systemFixed);
}

TEST_F(DesktopDefaultsTest, SectionsUseTheInstalledAnswers)
{
    const QString systemFixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    struct Case
    {
        const char *name;
        // The three answers are, in order: theme can be watched, theme is dark, font family. A
        // null entry means that no answer is installed for that question.
        DesktopDefaults::Answers answers;
        bool useSystemMode;
        // The dark mode expected after loading a palette that was stored as light. True can
        // therefore come only from the installed answer.
        bool darkWhenFollowing;
        QString family;
    };
    const auto answer = [](bool value) { return std::function<bool()>([value] { return value; }); };
    // The lambda keeps only the pointer, which is enough because the names passed in are string
    // literals and live as long as the program.
    const auto family = [](const char *name) { return std::function<QString()>([name] { return QString(name); }); };
    const std::vector<Case> cases{
        {"watched dark theme", {answer(true), answer(true), family("Desk Mono")}, true, true, "Desk Mono"},
        {"watched light theme", {answer(true), answer(false), family("Other Mono")}, true, false, "Other Mono"},
        // The stored mode stands where the theme cannot be watched, dark or not.
        {"unwatched dark theme", {answer(false), answer(true), family("Desk Mono")}, false, false, "Desk Mono"},
        {"only a font", {nullptr, nullptr, family("Desk Mono")}, false, false, "Desk Mono"},
        {"only the theme", {answer(true), answer(true), nullptr}, true, true, systemFixed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces all three answers at once, so a null entry in this case does not keep the
        // answer of the case before.
        DesktopDefaults::install(c.answers);

        PaletteConfig palette;
        palette.setUseSystemMode(true);
        EXPECT_EQ(palette.m_useSystemMode, c.useSystemMode);
        const PaletteConfig stored = paletteStoredAsFollowingTheSystem();
        EXPECT_EQ(stored.m_useSystemMode, c.useSystemMode);
        EXPECT_EQ(stored.m_isDarkMode, c.darkWhenFollowing);

        EXPECT_EQ(FontsAndUiScaleConfig().monospacedFontFamily(), c.family);
        FontsAndUiScaleConfig chosen;
        // A family chosen in the section wins over the installed one.
        chosen.m_monospacedFontFamily = "Chosen Mono";
        EXPECT_EQ(chosen.monospacedFontFamily(), "Chosen Mono");
    }

    // Empty answers bring back the system's fixed font and an unwatched theme.
    DesktopDefaults::install({});
    EXPECT_FALSE(DesktopDefaults::isSystemThemeWatcherSupported());
    EXPECT_EQ(DesktopDefaults::monospacedFontFamily(), systemFixed);
}

TEST_F(DesktopDefaultsTest, AnswersAreReadFromWorkerThreadsWhileReplaced)
{
    // Installed before the readers start, as the system font they would otherwise get counts as a
    // wrong family.
    DesktopDefaults::install({nullptr, nullptr, [] { return QStringLiteral("Mono A"); }});
    std::atomic<bool> stop{false};
    std::atomic<int> wrongFamilies{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        // The readers use the local variables by reference, so they must be joined before the test
        // returns.
        readers.emplace_back([&] {
            while (!stop.load()) {
                DesktopDefaults::isSystemThemeDark();
                const QString family = DesktopDefaults::monospacedFontFamily();
                // Either name is right, depending on when the read falls; anything else means that
                // a reader saw a half-replaced answer. The readers only count, and the check
                // follows after the join.
                if (family != "Mono A" && family != "Mono B")
                    ++wrongFamilies;
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        // Even rounds install "Mono B" and odd ones "Mono A", so the family changes in every
        // round, starting with i = 0.
        const QString name = i % 2 ? QStringLiteral("Mono A") : QStringLiteral("Mono B");
        DesktopDefaults::install({nullptr, [] { return true; }, [name] { return name; }});
    }
    // The readers loop until they see this flag, so joining them first would never return.
    stop = true;
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(wrongFamilies.load(), 0);
}

} // namespace
