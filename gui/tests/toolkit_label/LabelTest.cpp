/*
 * Tests the label's size hints, line layout, eliding, highlights, colours and clicks. Expected
 * sizes are computed from the metrics of the label's own font, so the tests do not depend on which
 * font is installed. Painting is checked by rendering a label onto a white image and looking for
 * ink in it. Tolerances of a pixel or two absorb the rounding of fractional font metrics.
 */
#include "palette/MPalette.h"
#include "widgets/label/MLabel.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Height of one text line in whole pixels. It is rounded up because a fractional height such as
// 14.4 needs 15 pixels to avoid cutting the glyphs.
int lineHeight(const QWidget &w)
{
    return static_cast<int>(std::ceil(QFontMetricsF(w.font(), &w).height()));
}

// Paints over white and leaves out the widget's own window background, so that dark pixels in the
// result come from the text. The widget must have its final size before the call.
QImage rendered(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The right-most column holding a dark pixel.
int lastInkColumn(const QImage &image)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return x;
    // A blank image gives -1, which fails the comparison with a positive column instead of passing
    // by accident.
    return -1;
}

TEST(LabelTest, EmptyTextHints)
{
    MLabel label;
    label.setContentsMargins(3, 2, 5, 4);
    // Empty text still reserves one line of height, so a label does not jump when text arrives.
    // The margins add 3 + 5 = 8 to the width and 2 + 4 = 6 to the height.
    EXPECT_EQ(label.sizeHint(), QSize(8, lineHeight(label) + 6));
    EXPECT_EQ(label.minimumSizeHint(), QSize(8, lineHeight(label) + 6));
}

TEST(LabelTest, LineBreaksAndLimits)
{
    MLabel label("first\r\nsecond");
    label.resize(400, 100);
    EXPECT_EQ(label.layoutLineCount(), 1); // single-line mode keeps one paragraph
    label.setMultilineTextEnabled(true);
    // The pair of carriage return and newline counts as one break, giving two lines and not three.
    ASSERT_EQ(label.layoutLineCount(), 2);
    label.setMaxTextLinesCount(1);
    EXPECT_EQ(label.layoutLineCount(), 1);
    // Zero lifts the limit. The tolerance below is for rounding: two lines of 14.4 need 29 pixels,
    // while twice the rounded 15 is 30.
    label.setMaxTextLinesCount(0);
    // Size hint: two lines high.
    EXPECT_GE(label.sizeHint().height(), 2 * lineHeight(label) - 1);
}

TEST(LabelTest, WordWrapAndHeightForWidthCache)
{
    MLabel label("alpha beta gamma delta epsilon zeta eta theta");
    label.setWordWrapEnabled(true);
    EXPECT_TRUE(label.hasHeightForWidth());
    const int wide = label.heightForWidth(2000);
    const int narrow = label.heightForWidth(60);
    EXPECT_EQ(wide, lineHeight(label));
    // At least three lines, allowing for rounding: three lines of 14.4 need 44 pixels, which is
    // above 3 x 15 - 2 = 43.
    EXPECT_GT(narrow, 3 * lineHeight(label) - 2);
    // Widest word decides the minimum width.
    int widest = 0;
    for (const QString &word : label.text().split(' '))
        widest = std::max(widest,
                          static_cast<int>(std::ceil(QFontMetricsF(label.font(), &label).horizontalAdvance(word))));
    EXPECT_EQ(label.minimumSizeHint().width(), widest);

    // The cache answers the three most recent widths; a changed font invalidates it,
    // so cached answers are observable by comparing with a fresh label.
    label.heightForWidth(100);
    label.heightForWidth(150);
    // The widths were asked in the order 2000, 60, 100, 150, so 60 is still among the last three
    // and must give the same height as before.
    EXPECT_EQ(label.heightForWidth(60), narrow);

    label.show();
    label.resize(60, narrow);
    EXPECT_GE(label.layoutLineCount(), 3);
    // Widening the label must lay out the text anew, not keep the breaks made for the narrow
    // width.
    label.resize(2000, wide);
    EXPECT_EQ(label.layoutLineCount(), 1);
}

TEST(LabelTest, ElidingCutsEachLine)
{
    MLabel label("a rather long line of label text that will not fit");
    label.setTextElidingEnabled(true);
    const int elision =
        static_cast<int>(std::ceil(QFontMetricsF(label.font(), &label).horizontalAdvance(QStringLiteral("..."))));
    // With eliding on, the label may shrink until just the three dots fit.
    EXPECT_EQ(label.minimumSizeHint().width(), elision);
    label.setTextColor(Qt::black);
    label.resize(80, lineHeight(label));
    const QImage elided = rendered(&label);
    // The dots must end close to the right edge. If they are 12 wide, ink has to reach column 80 -
    // 12 - 2 = 66 or beyond.
    EXPECT_GE(lastInkColumn(elided), 80 - elision - 2);

    // Without eliding the glyphs run on where the dots were; the text left of the dots
    // is the same in both.
    label.setTextElidingEnabled(false);
    const QImage full = rendered(&label);
    EXPECT_NE(elided.copy(80 - elision, 0, elision, label.height()), full.copy(80 - elision, 0, elision, label.height()));
    // Leaves out twice the width of the dots, because the text is cut at a whole character and the
    // dots may start a little earlier. With dots 12 wide, the first 56 columns are compared.
    EXPECT_EQ(elided.copy(0, 0, 80 - 2 * elision, label.height()), full.copy(0, 0, 80 - 2 * elision, label.height()));
}

TEST(LabelTest, HighlightsAndTextChanges)
{
    MLabel label("Hello World");
    QSignalSpy changed(&label, &MLabel::textChanged);
    // Setting the same text again is no change and must not emit the signal.
    label.setText("Hello World");
    EXPECT_EQ(changed.count(), 0);
    label.setText("Find the Word here");
    EXPECT_EQ(changed.count(), 1);

    label.setTextHighlight("word", Qt::CaseInsensitive);
    ASSERT_EQ(label.textHighlights().size(), 1);
    // Matching ignores case, so "word" finds "Word" after the nine characters of "Find the ".
    EXPECT_EQ(label.textHighlights().at(0).textStart(), 9);
    EXPECT_EQ(label.textHighlights().at(0).textLength(), 4);
    EXPECT_EQ(label.textHighlights().at(0).textBackgroundColor(), MPalette::instance(&label)->highlightSearch(true));
    // A text that is not found replaces the earlier highlight by an empty range. The entry itself
    // remains in the list, so reading index 0 stays valid.
    label.setTextHighlight("absent", Qt::CaseInsensitive);
    EXPECT_EQ(label.textHighlights().at(0).textStart(), 0);
    EXPECT_EQ(label.textHighlights().at(0).textLength(), 0);
}

TEST(LabelTest, DisabledColourAndClicks)
{
    MLabel label("Click me");
    label.setTextColor(QColor(200, 0, 0));
    label.setEnabled(false);
    label.resize(label.sizeHint());
    QImage image = rendered(&label);
    bool sawRed = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Fully red ink has a difference of 200 between red and green. The threshold of 40
            // leaves room for a slight tint at smoothed glyph edges.
            if (qRed(p) - qGreen(p) > 40)
                sawRed = true;
        }
    EXPECT_FALSE(sawRed); // desaturated
    label.setEnabled(true);

    label.setClickable(true);
    EXPECT_TRUE(label.isClickable());
    QSignalSpy clicks(&label, &MLabel::clicked);
    QCursor::setPos(5000, 5000);
    label.show();
    QTest::mouseMove(&label, QPoint(3, 3));
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(clicks.count(), 1);
    label.setClickable(false);
    // Turning clicks off must also bring back the normal arrow cursor.
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
}

TEST(LabelTest, TitleLabelFollowsAccent)
{
    MPalette palette;
    palette.setLightColors(QColor(0x808080));
    QWidget holder;
    palette.setInstanceOn(&holder);
    // Gives the ordinary font size to compare with, under the same parent, so that the title's
    // larger font is its own doing.
    MLabel plain("x", &holder);
    TitleLabel title("Title", &holder);
    EXPECT_GT(title.font().pointSizeF(), plain.font().pointSizeF());
    EXPECT_TRUE(title.isTextElidingEnabled());
    EXPECT_EQ(title.textColor(), palette.accentText());
    palette.setDarkColors(QColor(0x808080));
    EXPECT_EQ(title.textColor(), palette.accentText());
}

} // namespace
