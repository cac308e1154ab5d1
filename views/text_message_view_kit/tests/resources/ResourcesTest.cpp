/*
 * Checks the icons and colours that one global resources object hands out for issue types, issue
 * statuses, priorities, message types and markup types. The tests look at the SVG documents
 * themselves and at the pixels drawn from them. For values outside the tables they check both the
 * fallback and the text that is logged. A log capture is opened in a scope of its own for each
 * group of calls, so that every comparison sees just the lines of that group.
 */
#include "Resources.h"

#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageType.h"

#include "testkit/LogCapture.h"

#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using text_message_view_kit::Resources;

// The share of a colour among the opaque pixels of an icon drawn at 64 pixels.
double shareOf(const SvgIcon &icon, const QColor &color)
{
    // A fixed format with separate alpha lets the pixels be compared without regard to how the
    // icon was rendered.
    const QImage image = icon.toImage(QSize(64, 64)).convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    int matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Smoothed edges are partly transparent and would blur the result, so they count
            // neither as opaque nor as matching.
            if (pixel.alpha() < 255)
                continue;
            ++opaque;
            // Each channel may be off by at most 2, which absorbs rounding: a red of 52 matches 50
            // to 54.
            if (qAbs(pixel.red() - color.red()) < 3 && qAbs(pixel.green() - color.green()) < 3
                && qAbs(pixel.blue() - color.blue()) < 3)
                ++matching;
        }
    }
    // An icon without opaque pixels gives 0 and avoids a division by zero. The cast comes before
    // the division, which would otherwise cut the share down to 0 or 1.
    return opaque == 0 ? 0 : double(matching) / opaque;
}

TEST(ResourcesTest, EveryValueHasAnIconOfItsOwnFromTheResourceRoot)
{
    testkit::LogCapture log;
    const Resources &resources = Resources::global();
    QSet<QByteArray> documents;
    int count = 0;
    // Counts each icon and puts its document into a set. Two values sharing one document would
    // make the set smaller than the count.
    const auto add = [&](const SvgIcon &icon) {
        EXPECT_FALSE(icon.isNull());
        EXPECT_FALSE(icon.toImage(QSize(16, 16)).isNull());
        documents.insert(icon.data());
        ++count;
    };
    for (const IssueType &value : IssueType::all())
        add(resources.issueTypeIcon(value));
    for (const IssueStatus &value : IssueStatus::all())
        add(resources.issueStatusIcon(value));
    for (const TextMessagePriority &value : TextMessagePriority::all())
        add(resources.textMessagePriorityIcon(value));
    for (const TextMessageType &value : TextMessageType::all())
        add(resources.textMessageTypeIcon(value));
    for (const TextMarkupType &value : TextMarkupType::all())
        add(resources.textMarkupTypeIcon(value));
    add(resources.m_meetingDateTimeDurationIcon);
    add(resources.m_assignIcon);
    // 27 enum values and the two single icons below the loops make 29. A new enum value changes
    // both numbers.
    EXPECT_EQ(count, 29);
    EXPECT_EQ(documents.size(), 29);
    // No level filter here: a warning while loading or drawing fails the test as well.
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/text_message_view_kit/assign-icon.svg")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/text_message_view_kit/issue-status-icon/in-progress.svg")));
}

// One row of the parameter table: a priority and the colour expected for it as 0xRRGGBB. The rows
// have no alpha part, which QColor ignores when built from a QRgb.
struct PriorityColorCase
{
    TextMessagePriority::Value priority;
    QRgb color;
};

class PriorityColorTest : public ::testing::TestWithParam<PriorityColorCase>
{
};

TEST_P(PriorityColorTest, PriorityIconsAreDrawnInTheirColour)
{
    const PriorityColorCase c = GetParam();
    EXPECT_EQ(Resources::textMessagePriorityColor(c.priority), QColor(c.color));
    const SvgIcon &icon = Resources::global().textMessagePriorityIcon(c.priority);
    // Black is the colour that colorize() replaces, so none may be left in a finished priority
    // icon.
    EXPECT_FALSE(icon.data().contains("#000000"));
    // QColor::name() writes lower-case hex, so 0xE80000 is searched for as #e80000.
    EXPECT_TRUE(icon.data().contains(QColor(c.color).name().toLatin1()));
    // More than half, not all, since an icon may contain a detail in another colour.
    EXPECT_GT(shareOf(icon, QColor(c.color)), 0.5);
}

// A priority is covered only if it has a row here; the list is not derived from the enum.
INSTANTIATE_TEST_SUITE_P(Priorities, PriorityColorTest,
                         ::testing::Values(PriorityColorCase{TextMessagePriority::Blocker, 0xE80000},
                                           PriorityColorCase{TextMessagePriority::Critical, 0xFF6600},
                                           PriorityColorCase{TextMessagePriority::High, 0xFBBC05},
                                           PriorityColorCase{TextMessagePriority::Normal, 0x34A853},
                                           PriorityColorCase{TextMessagePriority::Low, 0x4285F4},
                                           PriorityColorCase{TextMessagePriority::Trivial, 0x7866F6}));

TEST(ResourcesTest, ValuesOutsideTheTablesFallBackToTheFirstIconWithOneLogLine)
{
    const Resources &resources = Resources::global();
    {
        testkit::LogCapture log;
        // The value 6 is a gap inside the numbering, not past its end: the Declined entry of the
        // status menu carries 7.
        EXPECT_EQ(resources.issueStatusIcon(IssueStatus(IssueStatus::Value(6))),
                  resources.issueStatusIcon(IssueStatus::Backlog));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected issueStatus: 6")});
    }
    {
        testkit::LogCapture log;
        // For message types 0 falls back to Regular silently, while 100 falls back to the same
        // icon and logs a line.
        EXPECT_EQ(resources.textMessageTypeIcon(TextMessageType(TextMessageType::Value(0))),
                  resources.textMessageTypeIcon(TextMessageType::Regular));
        EXPECT_TRUE(log.messages().isEmpty());
        EXPECT_EQ(resources.textMessageTypeIcon(TextMessageType(TextMessageType::Value(100))),
                  resources.textMessageTypeIcon(TextMessageType::Regular));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected textMessageType: 100")});
    }
    {
        testkit::LogCapture log;
        EXPECT_EQ(resources.issueTypeIcon(IssueType(IssueType::Value(0))), resources.issueTypeIcon(IssueType::Task));
        // An unknown priority gets the icon of Normal, not that of Blocker, whose value is 0.
        EXPECT_EQ(resources.textMessagePriorityIcon(TextMessagePriority(TextMessagePriority::Value(9))),
                  resources.textMessagePriorityIcon(TextMessagePriority::Normal));
        EXPECT_EQ(resources.textMarkupTypeIcon(TextMarkupType(TextMarkupType::Value(0))),
                  resources.textMarkupTypeIcon(TextMarkupType::TextPlain));
        // One line per unknown value, in the order of the three calls. The lookups of valid values
        // on the right-hand sides log nothing.
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  (QStringList{QStringLiteral("Unexpected issueType: 0"), QStringLiteral("Unexpected textMessagePriority: 9"),
                               QStringLiteral("Unexpected textMarkupType: 0")}));
    }
    {
        testkit::LogCapture log;
        // The colour has a fallback of its own, grey, where the icon lookup uses Normal. The log
        // text differs too.
        EXPECT_EQ(Resources::textMessagePriorityColor(TextMessagePriority(TextMessagePriority::Value(9))),
                  QColor(0x808080));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unhandled case: textMessagePriority= 9")});
    }
}

TEST(ResourcesTest, ColorizeReplacesOnlyBlack)
{
    // A copy, so that colorize() changes this one and not the shared icon.
    SvgIcon icon = Resources::global().issueTypeIcon(IssueType::Bug);
    const QImage before = icon.toImage(QSize(32, 32));
    // The drawing must stay the same although green is asked for, because this icon has no black
    // in it.
    Resources::colorize(&icon, QColor(0x00ff00));
    EXPECT_EQ(icon.toImage(QSize(32, 32)), before);

    // The black square fills the whole view box, so at 4 by 4 pixels the pixel at (2, 2) lies
    // inside it and its colour can be compared exactly.
    SvgIcon black = SvgIcon::fromData(
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\">"
                          "<rect width=\"4\" height=\"4\" fill=\"#000000\"/></svg>"));
    Resources::colorize(&black, QColor(0x12, 0xab, 0xcd));
    EXPECT_TRUE(black.data().contains("#12abcd"));
    EXPECT_EQ(black.toImage(QSize(4, 4)).pixelColor(2, 2), QColor(0x12, 0xab, 0xcd));
}

} // namespace
