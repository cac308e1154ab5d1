/*
 * Checks the colours a palette derives from a tone, the QPalette built from them, the highlight
 * colours, and how a widget finds its palette. setLightColors() and setDarkColors() recompute the
 * colours, which are then read by level: level 0 has the strongest contrast, and level 9 comes
 * closest to the tone for backgrounds and is the faintest for text. The lookup climbs the parent
 * chain from a widget, using MPalettePointer objects found on the way, and ends at the global
 * palette. Expected values are literals or are composed with ColorUtil.
 */
#include "color/ColorUtil.h"
#include "palette/MPalette.h"
#include "palette/MPalettePointer.h"

#include "testkit/LogCapture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Overlay alphas from the level formula, computed here independently.
int lightOverlayAlpha(int k)
{
    // Adding 0.5 before the cast rounds to nearest: level 1 gives 244.8 and so 245, level 3 gives
    // 225.6 and so 226.
    return static_cast<int>(std::pow(0.96, k) * 255 + 0.5);
}

TEST(MPaletteTest, NewPaletteIsLightOnMidGrey)
{
    MPalette palette;
    // QColor built from a plain number ignores the alpha bits and is opaque. Colours with
    // transparency are therefore compared through rgba() or built from four channels.
    EXPECT_EQ(palette.tone(), QColor(0x808080));
    EXPECT_FALSE(palette.isDark());
    EXPECT_EQ(palette.bg(0), QColor(255, 255, 255));
    EXPECT_EQ(palette.text(0), QColor(0, 0, 0));
    EXPECT_EQ(palette.text(3), QColor(0, 0, 0, 76));
    EXPECT_EQ(palette.accent(), QColor(0x419FD9));
    EXPECT_EQ(palette.accentText(), QColor(0x419FD9).darker(180));
    EXPECT_EQ(palette.selection(), QColor(0x41, 0x9F, 0xD9, 76));
    EXPECT_EQ(palette.overlay().rgba(), 0x20000000u);
    EXPECT_EQ(palette.separator().rgba(), 0x15000000u);
    EXPECT_EQ(palette.placeholderText().rgba(), 0x80000000u);
    EXPECT_EQ(palette.neutral6(), QColor(0xF2F2F7));
    EXPECT_EQ(palette.magenta(), QColor(0xFF00FF));
}

TEST(MPaletteTest, LevelAlphaTables)
{
    // Each level keeps two thirds of the alpha before it. Light text rounds and dark text
    // truncates: level 3 is 255 * 8 / 27 = 75.6, giving 76 in light and 75 in dark.
    const int lightText[] = {255, 170, 113, 76, 50, 34, 22, 15, 10, 7};
    const int darkText[] = {255, 170, 113, 75, 50, 33, 22, 14, 9, 6};
    const int lightOverlay[] = {255, 245, 235, 226, 217, 208, 200, 192, 184, 177};
    MPalette palette;
    palette.setLightColors(QColor(0, 0, 0));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(palette.text(k), QColor(0, 0, 0, lightText[k])) << k;
        EXPECT_EQ(lightOverlayAlpha(k), lightOverlay[k]) << k;
        // White overlay of that alpha over black: the grey equals the alpha.
        EXPECT_NEAR(palette.bg(k).red(), lightOverlay[k], 1) << k;
        EXPECT_EQ(palette.bg(k).alpha(), 255);
    }
    EXPECT_FALSE(palette.isDark());

    const int darkOverlay[] = {255, 207, 186, 167, 151, 136, 122, 110, 99, 89};
    // With white as the tone, a black overlay of a given alpha leaves 255 minus that alpha: 0 at
    // level 0 and 255 - 89 = 166 at level 9.
    palette.setDarkColors(QColor(255, 255, 255));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(palette.text(k), QColor(255, 255, 255, darkText[k])) << k;
        EXPECT_NEAR(palette.bg(k).red(), 255 - darkOverlay[k], 1) << k;
    }
    EXPECT_TRUE(palette.isDark());
    EXPECT_NEAR(palette.bg(9).red(), 166, 1);
}

TEST(MPaletteTest, DarkSchemeAndChangedSignal)
{
    MPalette palette;
    int changes = 0;
    QObject::connect(&palette, &MPalette::changed, [&changes] { ++changes; });
    palette.setDarkColors(QColor(0x336699));
    // One call changes many colours but must announce them with a single signal.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(palette.isDark());
    EXPECT_EQ(palette.bg(0), QColor(0, 0, 0));
    EXPECT_EQ(palette.text(3), QColor(255, 255, 255, 75));
    // Magenta keeps its light value here, while the accent goes from 0x419FD9 to 0x1966B3.
    EXPECT_EQ(palette.magenta(), QColor(0xFF00FF));
    EXPECT_EQ(palette.accent(), QColor(0x1966B3));
    EXPECT_EQ(palette.accentText(), QColor(0x1966B3).lighter(240));
    EXPECT_EQ(palette.red(), QColor(0xFF453A));
    EXPECT_EQ(palette.neutral2(), QColor(0x636366));
    EXPECT_EQ(palette.tone(), QColor(0x336699));
    palette.setDarkColors(QColor(0x336699));
    EXPECT_EQ(changes, 2); // emitted even when nothing changed
}

TEST(MPaletteTest, OutOfRangeLevelsAreBoundedAndLogged)
{
    MPalette palette;
    testkit::LogCapture log;
    EXPECT_EQ(palette.bg(-1), palette.bg(0));
    EXPECT_EQ(palette.bg(10), palette.bg(9));
    EXPECT_EQ(palette.text(-5), palette.text(0));
    EXPECT_EQ(palette.text(99), palette.text(9));
    // One message for each of the four out-of-range calls; the calls with levels 0 and 9 must log
    // nothing.
    EXPECT_EQ(log.messages(QtCriticalMsg).count("Wrong contrastLevel arg, out of range."), 4);
}

TEST(MPaletteTest, QPaletteRoles)
{
    // Disabled text takes this same grey in both schemes.
    const QColor grey(0x808080);
    MPalette palette;
    // The same palette goes through both schemes, so the dark pass also shows that roles set by
    // the light one are replaced.
    for (bool dark : {false, true}) {
        if (dark)
            palette.setDarkColors(QColor(0x445566));
        else
            palette.setLightColors(QColor(0x445566));
        const QPalette &p = palette.qpalette();
        // Names the scheme in each failure message, since both passes run the same checks.
        SCOPED_TRACE(dark ? "dark" : "light");
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Window), palette.bg(3));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), palette.text(0));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::WindowText), grey);
        // The scheme decides the level for several roles: an active base is level 0 in light but
        // level 2 in dark, and a disabled highlight is level 4 or 6.
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Base), dark ? palette.bg(2) : palette.bg(0));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), palette.bg(3));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), grey);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Button), palette.bg(1));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::ButtonText), grey);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), palette.accent());
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), palette.accent());
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Highlight), dark ? palette.bg(6) : palette.bg(4));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::HighlightedText), grey);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Link), palette.link());
        EXPECT_EQ(p.color(QPalette::Active, QPalette::LinkVisited), palette.linkVisited());
        EXPECT_EQ(p.color(QPalette::Active, QPalette::PlaceholderText).rgba(), dark ? 0x80FFFFFFu : 0x80000000u);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::ToolTipBase), dark ? palette.bg(3) : QColor(0xFFFFE0));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::ToolTipText),
                  dark ? palette.text(1) : ColorUtil::arithmeticMean({palette.text(0), palette.text(1)}));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Light), palette.bg(0));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Midlight), ColorUtil::arithmeticMean({palette.bg(0), palette.bg(1)}));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Mid), ColorUtil::arithmeticMean({palette.bg(1), palette.bg(9)}));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Dark), palette.bg(9));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Shadow), dark ? QColor(Qt::white) : QColor(Qt::black));
        // The inverse of the strongest text, so white in the light scheme and black in the dark
        // one.
        EXPECT_EQ(p.color(QPalette::Active, QPalette::BrightText), ColorUtil::inverted(palette.text(0)));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::AlternateBase), ColorUtil::arithmeticMean({palette.bg(0), palette.bg(1)}));
    }
}

TEST(MPaletteTest, HighlightColours)
{
    MPalette palette;
    EXPECT_EQ(palette.highlightSearch(true), QColor(0x34C759));
    EXPECT_EQ(palette.highlightSearch(false), QColor(0xFF00FF));
    palette.setDarkColors(QColor(0x808080));
    // In Qt, lighter() with a factor below 100 darkens the colour.
    EXPECT_EQ(palette.highlightSearch(true), QColor(0x30D158).lighter(75));

    const QColor white(255, 255, 255);
    // Black with alpha 16 over white, which gives about 239 in each channel.
    const QColor shadeOnWhite = ColorUtil::combineColors(white, QColor::fromRgba(0x10000000));
    EXPECT_EQ(palette.highlightClickable(white, true, false, false), white);
    EXPECT_EQ(palette.highlightClickable(white, true, true, false), shadeOnWhite);
    EXPECT_EQ(palette.highlightClickable(white, true, false, true), shadeOnWhite);
    // With both flags set, the shade is laid over the already shaded colour, so the two steps add
    // up.
    EXPECT_EQ(palette.highlightClickable(white, true, true, true),
              ColorUtil::combineColors(shadeOnWhite, QColor::fromRgba(0x10000000)));
    const QColor black(0, 0, 0);
    // Black could not get darker, so a dark colour is lifted with translucent white instead.
    EXPECT_EQ(palette.highlightClickable(black, true, true, false),
              ColorUtil::combineColors(black, QColor::fromRgba(0x20FFFFFF)));
    // With the first flag false the colour loses its hue, even though both other flags are set.
    // Equal channels mean grey.
    const QColor disabled = palette.highlightClickable(QColor(200, 40, 40), false, true, true);
    EXPECT_EQ(disabled.red(), disabled.green());
    EXPECT_EQ(disabled.green(), disabled.blue());
}

TEST(MPaletteTest, InstanceFollowsTheNearestAttachment)
{
    // The root lives on the stack and owns the widgets below it, so whatever is not deleted by
    // hand goes with it.
    QWidget grandGrandParent;
    auto *grandParent = new QWidget(&grandGrandParent);
    auto *parent = new QWidget(grandParent);
    auto *child = new QWidget(parent);

    // Nothing is attached to this chain yet, so the lookup falls back to the global palette, as it
    // does without a widget.
    EXPECT_EQ(MPalette::instance(child), MPalette::global());
    EXPECT_EQ(MPalette::instance(nullptr), MPalette::global());

    auto *distant = new MPalette(&grandGrandParent);
    auto *near = new MPalette(grandParent);
    distant->setInstanceOn(&grandGrandParent);
    near->setInstanceOn(grandParent);
    EXPECT_EQ(MPalette::instance(child), near);
    // The search starts at the widget itself, so the root finds its own palette and not the one
    // attached below it.
    EXPECT_EQ(MPalette::instance(&grandGrandParent), distant);

    auto *second = new MPalette(parent);
    auto *first = new MPalette(parent);
    // Attached in the reverse order of creation: with two palettes on one widget, the one attached
    // first answers.
    first->setInstanceOn(parent);
    second->setInstanceOn(parent);
    EXPECT_EQ(MPalette::instance(child), first);
    EXPECT_EQ(MPalettePointer::findFirstInParentChain(child)->objectName(), "MPalettePointer");
    EXPECT_EQ(MPalettePointer::findFirstInParentChain(nullptr), nullptr);

    // A pointer that goes takes its palette with it; the next one up the chain answers.
    const QList<MPalettePointer *> onParent =
        parent->findChildren<MPalettePointer *>(QString(), Qt::FindDirectChildrenOnly);
    // Stops the test here on a wrong count, because both entries are accessed by index below.
    ASSERT_EQ(onParent.size(), 2);
    // Children are listed in the order they were added, so this is the pointer of the palette
    // attached first; the second one then answers.
    delete onParent.at(0);
    EXPECT_EQ(MPalette::instance(child), second);
    delete onParent.at(1);
    EXPECT_EQ(MPalette::instance(child), near);
    // Deletes parent, child and the nearer palette as well, so a new widget under the root is
    // needed to show that the distant one still answers.
    delete grandParent;
    auto *orphan = new QWidget(&grandGrandParent);
    EXPECT_EQ(MPalette::instance(orphan), distant);
}

} // namespace
