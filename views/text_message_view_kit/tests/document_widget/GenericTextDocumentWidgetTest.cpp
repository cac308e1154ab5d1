/*
 * Checks a text document widget against plain Qt documents and freshly built widgets: which
 * document it shows and who deletes it, selection and hit testing, heights and size hints, and
 * what it paints. The measuring and painting tests run over a shared set of contents, which fill()
 * puts into a widget; the results must equal those of a cloned QTextDocument or of a new widget in
 * the same state. Several tests first measure or paint in another state, so that an answer wrongly
 * kept from it shows up as a difference. A counting subclass tells a repaint from a kept drawing
 * apart from a new drawing.
 */
#include "GenericTextDocumentWidget.h"

#include "RemoteRichTextDocument.h"

#include "testkit/ImageCompare.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
#include <memory>

namespace {

using text_message_view_kit::GenericTextDocumentWidget;

// Paints the widget at its current size. The white fill matters because a new QImage is
// uninitialised: with it, two widgets that draw alike give images that compare equal pixel by
// pixel.
QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// Counts the pixels whose three channels each differ from the colour by less than 20. For pure red
// (255, 0, 0) a pixel of (236, 19, 19) counts and one of (235, 0, 0) does not, so strongly blended
// glyph edges drop out. Alpha is not looked at.
int countNear(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) < 20 && qAbs(pixel.green() - color.green()) < 20
                && qAbs(pixel.blue() - color.blue()) < 20)
                ++count;
        }
    }
    return count;
}

TEST(GenericTextDocumentWidgetTest, ANewWidgetShowsAnEmptyDocumentItOwns)
{
    GenericTextDocumentWidget widget;
    ASSERT_NE(widget.document(), nullptr);
    EXPECT_EQ(widget.document()->parent(), &widget);
    EXPECT_NE(dynamic_cast<RemoteRichTextDocument *>(widget.document()), nullptr);
    EXPECT_TRUE(widget.isEmpty());
    EXPECT_EQ(widget.characterCount(), 0);
    EXPECT_TRUE(widget.hasHeightForWidth());
    EXPECT_FALSE(widget.hasSelection());
    // Stricter than isEmpty(): without a selection the string has to be null, not just of length
    // zero.
    EXPECT_TRUE(widget.selection().isNull());
}

TEST(GenericTextDocumentWidgetTest, InstallingDocuments)
{
    GenericTextDocumentWidget widget;
    QSignalSpy changed(&widget, &GenericTextDocumentWidget::documentChanged);
    // Setting the document already shown has to be a no-op. Handled as a replacement, it would
    // delete the widget's own document while installing it.
    widget.setDocument(widget.document());
    EXPECT_EQ(changed.count(), 0);

    // The widget's own document goes when it is replaced.
    QPointer<QTextDocument> own = widget.document();
    // Lives on the stack without a parent, so a widget that deleted it on release would crash the
    // test.
    QTextDocument foreign;
    foreign.setPlainText(QStringLiteral("foreign"));
    widget.setDocument(&foreign);
    EXPECT_EQ(changed.count(), 1);
    // No event loop runs in between, so the old document has to be deleted at once and not through
    // deleteLater().
    EXPECT_TRUE(own.isNull());
    EXPECT_EQ(widget.plainText(), QStringLiteral("foreign"));

    // A document of another owner survives and is let go.
    widget.setDocument(nullptr);
    // Null stands for a fresh empty document owned by the widget, and counts as a change like any
    // other: the second signal.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_NE(widget.document(), &foreign);
    EXPECT_EQ(widget.document()->parent(), &widget);
    EXPECT_TRUE(widget.isEmpty());
    EXPECT_EQ(foreign.toPlainText(), QStringLiteral("foreign"));
    // Remembered to show that an edit of the released document neither brings it back nor makes
    // the widget swap its current one.
    QTextDocument *current = widget.document();
    foreign.setPlainText(QStringLiteral("changed"));
    EXPECT_EQ(widget.document(), current);
}

TEST(GenericTextDocumentWidgetTest, ADocumentDeletedByItsOwnerIsReplacedByAnEmptyOne)
{
    GenericTextDocumentWidget widget;
    auto *foreign = new QTextDocument();
    foreign->setPlainText(QStringLiteral("short-lived"));
    widget.setDocument(foreign);
    // Created after setDocument(), so the single signal expected below is the one for the
    // replacement and not the one for the installation.
    QSignalSpy changed(&widget, &GenericTextDocumentWidget::documentChanged);
    delete foreign;
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(widget.document(), nullptr);
    EXPECT_EQ(widget.document()->parent(), &widget);
    EXPECT_TRUE(widget.isEmpty());
    // Layout and painting after the deletion would reach into freed memory if the widget still
    // held on to the old document or its layout.
    widget.resize(200, 50);
    render(&widget);
}

TEST(GenericTextDocumentWidgetTest, AnOwnedDocumentDeletedLaterDoesNotReplaceTheCurrentOne)
{
    GenericTextDocumentWidget widget;
    auto *first = new QTextDocument();
    widget.setDocument(first);
    QTextDocument second;
    widget.setDocument(&second);
    // The deletion of a document already let go must not set off the replacement by an empty one;
    // that belongs to the current document alone.
    delete first;
    // At the end of the scope `second` is destroyed before `widget`, being declared later, so the
    // widget also loses a document it is still showing.
    EXPECT_EQ(widget.document(), &second);
}

struct SelectCase
{
    // May lie outside the text on either side; the widget clamps it to the range from 0 to the
    // text's length.
    int start;
    // A length of -1 selects up to the end of the text.
    int length;
    // Null where nothing is to be selected; the test derives its expectation for hasSelection()
    // from that.
    const char *selected;
};

class SelectByPositionTest : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(SelectByPositionTest, PositionsAreClamped)
{
    const SelectCase c = GetParam();
    GenericTextDocumentWidget widget;
    widget.setText(QStringLiteral("hello"));
    widget.select(c.start, c.length);
    // QString's equality takes null and empty strings as equal, so the check of hasSelection()
    // below is needed as well.
    EXPECT_EQ(widget.selection(), c.selected ? QString::fromUtf8(c.selected) : QString());
    EXPECT_EQ(widget.hasSelection(), c.selected != nullptr);
}

// In "hello", start 3 with length -1 gives "lo". Start 10 is clamped to 5, where nothing is left
// to select. Start -4 is clamped to 0 before the length is applied, so length 2 gives "he" and not
// an empty range ending at -2. Length 99 stops at the end.
INSTANTIATE_TEST_SUITE_P(Hello, SelectByPositionTest,
                         ::testing::Values(SelectCase{3, -1, "lo"}, SelectCase{10, 2, nullptr},
                                           SelectCase{-4, 2, "he"}, SelectCase{1, 0, nullptr},
                                           SelectCase{0, 99, "hello"}, SelectCase{0, -1, "hello"}));

TEST(GenericTextDocumentWidgetTest, SelectingByPoints)
{
    GenericTextDocumentWidget widget;
    widget.resize(300, 60);
    widget.setText(QStringLiteral("alpha beta gamma"));
    // coordForPos() gives the top of the line, so five pixels are added to get the points well
    // inside it.
    const int lineMiddle = widget.coordForPos(0).y() + 5;
    // Position 7 lies inside "beta", which spans positions 6 to 10; the whole word is selected and
    // not just the part after the point.
    widget.selectWordAt(QPoint(widget.coordForPos(7).x(), lineMiddle));
    EXPECT_EQ(widget.selection(), QStringLiteral("beta"));
    // Left of the widget there is no word to hit, and the earlier selection is dropped and not
    // kept.
    widget.selectWordAt(QPoint(-10, lineMiddle));
    EXPECT_FALSE(widget.hasSelection());

    // The number gives the direction: 1 selects from the point to the end of the text, -1 from the
    // point back to its start. From position 6 these are "beta gamma" and "alpha " with its
    // trailing space.
    widget.select(QPoint(widget.coordForPos(6).x(), lineMiddle), 1);
    EXPECT_EQ(widget.selection(), QStringLiteral("beta gamma"));
    widget.select(QPoint(widget.coordForPos(6).x(), lineMiddle), -1);
    EXPECT_EQ(widget.selection(), QStringLiteral("alpha "));
    // Two points select what lies between their positions, here 0 and 5, which leaves out the
    // space after "alpha".
    widget.select(QPoint(widget.coordForPos(0).x(), lineMiddle), QPoint(widget.coordForPos(5).x(), lineMiddle));
    EXPECT_EQ(widget.selection(), QStringLiteral("alpha"));
    widget.selectAll();
    EXPECT_EQ(widget.selection(), QStringLiteral("alpha beta gamma"));
    widget.clearSelection();
    EXPECT_FALSE(widget.hasSelection());
}

TEST(GenericTextDocumentWidgetTest, ForeignAndNullCursorsAreIgnored)
{
    GenericTextDocumentWidget widget;
    widget.setText(QStringLiteral("hello"));
    widget.select(0, 2);
    QTextDocument other;
    other.setPlainText(QStringLiteral("other"));
    // A cursor works on the document it was made for, so its positions mean nothing in the
    // widget's document, even where they would fit.
    QTextCursor foreign(&other);
    foreign.select(QTextCursor::Document);
    widget.setTextCursor(foreign);
    widget.setTextCursor(QTextCursor());
    // Neither cursor may clear or move the selection made before.
    EXPECT_EQ(widget.selection(), QStringLiteral("he"));
    QTextCursor own(widget.document());
    // The anchor stays at 1 while the position moves to 4, which selects the characters 1 to 3,
    // "ell".
    own.setPosition(1);
    own.setPosition(4, QTextCursor::KeepAnchor);
    widget.setTextCursor(own);
    EXPECT_EQ(widget.selection(), QStringLiteral("ell"));
}

TEST(GenericTextDocumentWidgetTest, CoordinatesOfPositionsAreClamped)
{
    GenericTextDocumentWidget widget;
    // Left and top margins differ, so that a mix-up of the two axes would be noticed.
    widget.setContentsMargins(3, 4, 3, 4);
    widget.resize(300, 60);
    widget.setText(QStringLiteral("hello"));
    EXPECT_EQ(widget.coordForPos(-5), widget.coordForPos(0));
    const int documentMargin = int(widget.document()->documentMargin());
    // Position 0 is inset twice: by the widget's contents margins and by the document's own
    // margin.
    EXPECT_EQ(widget.coordForPos(0), QPoint(3 + documentMargin, 4 + documentMargin));
    // "hello" has five characters, so 5 is the last cursor position, the one behind the "o".
    EXPECT_EQ(widget.coordForPos(99), widget.coordForPos(5));
    EXPECT_GT(widget.coordForPos(5).x(), widget.coordForPos(4).x());
    // The way back from a point to a position: a point just right of and below the corner of
    // position 2 still belongs to it.
    EXPECT_EQ(widget.posForCoord(widget.coordForPos(2) + QPoint(1, 3), Qt::FuzzyHit), 2);
    // Document coordinates differ from the widget's by the contents margins alone: (10 - 3, 10 -
    // 4) is (7, 6). The document margin is already part of the document's coordinates.
    EXPECT_EQ(widget.mapToDoc(QPoint(10, 10)), QPoint(7, 6));
    EXPECT_EQ(widget.mapFromDoc(QPoint(7, 6)), QPoint(10, 10));
}

TEST(GenericTextDocumentWidgetTest, LinksAndImagesUnderAPoint)
{
    GenericTextDocumentWidget widget;
    widget.resize(400, 100);
    QImage square(20, 20, QImage::Format_ARGB32);
    square.fill(Qt::blue);
    // The name has to match the src in the HTML below: the picture then comes from the document's
    // resources and no file is needed.
    widget.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("square.png")), square);
    widget.setHtml(QStringLiteral("<a href=\"https://example.org\">link</a> text <img src=\"square.png\">"));
    // Position 1 is inside "link"; the offset moves the point from the corner of the character
    // into it.
    const QPoint inLink = widget.coordForPos(1) + QPoint(2, 5);
    EXPECT_EQ(widget.anchorAtCoord(inLink), QStringLiteral("https://example.org"));
    EXPECT_TRUE(widget.imageUrlAtCoord(inLink).isEmpty());
    // An image occupies one object replacement character in the plain text, which is how its
    // position is found.
    const int imagePosition = widget.plainText().indexOf(QChar(QChar::ObjectReplacementCharacter));
    // A missing image would give -1, and the point computed from it would be clamped to the start
    // of the text.
    ASSERT_GT(imagePosition, 0);
    // Well within the picture of 20 by 20 pixels.
    const QPoint inImage = widget.coordForPos(imagePosition) + QPoint(4, 10);
    EXPECT_EQ(widget.imageUrlAtCoord(inImage), QUrl(QStringLiteral("square.png")));
    EXPECT_TRUE(widget.anchorAtCoord(inImage).isEmpty());
}

TEST(GenericTextDocumentWidgetTest, HeightForWidthFollowsTheContentsMargins)
{
    GenericTextDocumentWidget widget;
    widget.setContentsMargins(4, 4, 4, 4);
    const QString text = QStringLiteral("a text long enough to wrap into several lines at a small width of the view");
    widget.setText(text);
    // The margins take 4 + 4 of the width, so at 8 or less no room is left for text and the height
    // is that of the top and bottom margins, again 8.
    EXPECT_EQ(widget.heightForWidth(8), 8);
    EXPECT_EQ(widget.heightForWidth(3), 8);

    QTextDocument reference;
    // Font and document margin both enter into the size, so the reference has to share them with
    // the widget.
    reference.setDefaultFont(widget.font());
    reference.setDocumentMargin(widget.document()->documentMargin());
    reference.setPlainText(text);
    // The width that is left for the text: 200 - 8, and below 100 - 8. The 8 pixels of vertical
    // margins are added after rounding the text's height up.
    reference.setTextWidth(192);
    EXPECT_EQ(widget.heightForWidth(200), int(std::ceil(reference.size().height())) + 8);
    reference.setTextWidth(92);
    EXPECT_EQ(widget.heightForWidth(100), int(std::ceil(reference.size().height())) + 8);
    EXPECT_GT(widget.heightForWidth(100), widget.heightForWidth(200));

    // A text width of -1 turns wrapping off; the size hint is taken from this natural layout.
    reference.setTextWidth(-1);
    EXPECT_EQ(widget.sizeHint(), QSize(int(std::ceil(reference.idealWidth())) + 8,
                                       int(std::ceil(reference.size().height())) + 8));
}

// Texts of every shape the widget lays out: short and long, with explicit lines, aligned,
// in tables, right to left, with tabs, emoji and lists.
struct Content
{
    // Selects the setter fill() calls, and so the parser the text goes through.
    enum Kind { Plain, Html, Markdown } kind;
    QString text;
};

const QList<Content> &contents()
{
    // Built once and constant, so the entries keep their addresses; a test below works out an
    // entry's index from its address.
    static const QList<Content> all{
        {Content::Plain, QStringLiteral("short")},
        {Content::Plain, QStringLiteral("a text long enough to wrap into several lines at a small width of the view")},
        {Content::Plain, QStringLiteral("first line\nsecond, a little longer line\n\nfourth")},
        {Content::Plain, QStringLiteral("Thanks \U0001F642 see you at the meeting tomorrow \U0001F609 and bring the notes")},
        {Content::Plain, QStringLiteral("\tvalue = compute(1, \"text\");\n\t\tother = value * 2;")},
        {Content::Plain, QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05d5\u05e2\u05d5\u05d3 \u05de\u05d9\u05dc\u05d9\u05dd")},
        {Content::Html, QStringLiteral("<p>one<br>two, three and four<br>five</p>")},
        {Content::Html, QStringLiteral("<p>Thanks <span style=\"font-family:'Noto Color Emoji'; font-size:14pt\">"
                                      "\U0001F642</span> see you <span style=\"font-family:'Noto Color Emoji'; "
                                      "font-size:14pt\">\U0001F609</span></p><p>and bring the notes</p>")},
        {Content::Html, QStringLiteral("<p align=\"center\">a centred paragraph of a few words</p>")},
        {Content::Html, QStringLiteral("<p>Release notes</p><table border=\"1\"><tr><th>Area</th><th>State</th></tr>"
                                      "<tr><td>Login</td><td>done and tested</td></tr></table>")},
        {Content::Html, QStringLiteral("<p>before</p><table border=\"1\" cellpadding=\"4\"><tr><td>a cell long enough "
                                      "to wrap at a small width</td><td>b</td></tr></table><p>and after the table</p>")},
        {Content::Html, QStringLiteral("<table border=\"1\"><tr><th>Heading</th><th>Centred</th></tr><tr><td>a wider "
                                      "cell under the heading</td><td align=\"right\">right</td></tr></table>")},
        {Content::Html, QStringLiteral("<table border=\"1\"><tr><td>cell</td></tr></table><p align=\"center\">a centred "
                                      "paragraph right after the table</p>")},
        {Content::Html, QStringLiteral("<table border=\"1\" width=\"100%\"><tr><td>as wide</td><td>as the view</td></tr></table>")},
        {Content::Html, QStringLiteral("<table border=\"1\" align=\"center\"><tr><td>a centred table</td></tr></table>")},
        {Content::Html, QStringLiteral("<p align=\"justify\">justified text that runs over more than one line at small widths</p>")},
        {Content::Markdown, QStringLiteral("## Plan\n\n- first **item**\n- second item with `code`\n\n1. one\n2. two\n")},
        {Content::Markdown, QStringLiteral("> quoted text, long enough to wrap when the view is narrow enough\n\n---\n\nafter")},
    };
    return all;
}

void fill(GenericTextDocumentWidget *widget, const Content &content)
{
    // Each setter replaces the whole content, so a widget can be filled again without being
    // cleared.
    switch (content.kind) {
    case Content::Plain:
        widget->setText(content.text);
        break;
    case Content::Html:
        widget->setHtml(content.text);
        break;
    case Content::Markdown:
        widget->setMarkdown(content.text);
        break;
    }
}

// A document of its own with the widget's content, laid out at one text width.
QSizeF referenceSize(const GenericTextDocumentWidget &widget, qreal textWidth, qreal *idealWidth = nullptr)
{
    // A clone, so that setting a text width here does not disturb the layout of the widget under
    // test.
    std::unique_ptr<QTextDocument> reference(widget.document()->clone());
    reference->setDefaultFont(widget.document()->defaultFont());
    reference->setDocumentMargin(widget.document()->documentMargin());
    // -1 means no wrapping. The ideal width is read after this, since it describes the layout at
    // the width set.
    reference->setTextWidth(textWidth);
    if (idealWidth)
        *idealWidth = reference->idealWidth();
    return reference->size();
}

TEST(GenericTextDocumentWidgetTest, EveryWidthMeasuresAsTheDocumentLaidOutAtIt)
{
    // Wide and narrow, repeated, and the natural width itself: answers taken from
    // earlier layouts must be those of a layout at the width asked for.
    const QList<int> widths{2000, 500, 150, 90, 500, 2000, 60, 150};
    for (const Content &content : contents()) {
        GenericTextDocumentWidget widget;
        // Four different margins, so that a wrong side shows: left and right make 6, top and
        // bottom 8.
        widget.setContentsMargins(2, 3, 4, 5);
        fill(&widget, content);
        qreal ideal = 0;
        const QSizeF natural = referenceSize(widget, -1, &ideal);
        const QSize hint = widget.sizeHint();
        EXPECT_EQ(hint, QSize(int(std::ceil(ideal)) + 6, int(std::ceil(natural.height())) + 8))
            << content.text.toStdString();
        QList<int> asked = widths;
        // The hint's width is where the unwrapped layout just fits. One pixel to either side
        // checks that the natural layout is not reused where the text already has to wrap or is
        // aligned to another width.
        asked << hint.width() << hint.width() - 1 << hint.width() + 1;
        for (const int width : asked) {
            // The text gets the asked width less 6: at 150 it is laid out at 144, and 8 is added
            // to the rounded height.
            EXPECT_EQ(widget.heightForWidth(width), int(std::ceil(referenceSize(widget, width - 6).height())) + 8)
                << content.text.toStdString() << " at " << width;
        }
        // The hint has to be the same after all those widths, so none of them may leak into the
        // natural measurement.
        EXPECT_EQ(widget.sizeHint(), hint) << content.text.toStdString();

        // Where the last line ends, which the message bubble fits its time into.
        for (const int width : {hint.width(), 2000, 500, 150}) {
            widget.resize(width, 100);
            std::unique_ptr<QTextDocument> reference(widget.document()->clone());
            reference->setDefaultFont(widget.document()->defaultFont());
            reference->setDocumentMargin(widget.document()->documentMargin());
            reference->setTextWidth(width - 6);
            // Called for its effect: the document's layout is lazy, and asking for the size
            // completes it before the lines of the last block are read.
            reference->size();
            const QTextLayout *last = reference->lastBlock().layout();
            ASSERT_TRUE(last && last->lineCount() > 0);
            // The natural rectangle covers the text actually in the line, not the width available
            // to it. It is relative to its block, so the block's position is added to get document
            // coordinates; the contents margins are not included.
            const QRect expected = last->lineAt(last->lineCount() - 1).naturalTextRect().toRect().translated(
                last->position().toPoint());
            const GenericTextDocumentWidget::Measurement &measurement = widget.measurementAtOwnWidth();
            EXPECT_TRUE(measurement.hasLastLine);
            EXPECT_EQ(measurement.lastLine, expected) << content.text.toStdString() << " at " << width;
        }
    }
}

TEST(GenericTextDocumentWidgetTest, ALineWiderThanAnyMessageLineStillMeasuresUnwrapped)
{
    // Some six million pixels of words in one line.
    GenericTextDocumentWidget widget;
    QFont font = widget.font();
    font.setPixelSize(400);
    widget.setFont(font);
    // 5000 words of three letters; trimmed() takes off the last space, which leaves 19999
    // characters.
    widget.setText(QStringLiteral("WWW ").repeated(5000).trimmed());
    qreal ideal = 0;
    const QSizeF natural = referenceSize(widget, -1, &ideal);
    // Guards the premise: with a font that came out much narrower, the checks below would prove
    // nothing about extreme widths.
    ASSERT_GT(ideal, 5e6);
    // The margins are not set here, so the hint is the rounded natural size without an addition.
    EXPECT_EQ(widget.sizeHint(), QSize(int(std::ceil(ideal)), int(std::ceil(natural.height()))));
    EXPECT_EQ(widget.measurementAtOwnWidth().lineCount, 1);
}

TEST(GenericTextDocumentWidgetTest, MeasuringAtOtherWidthsChangesNeitherDrawingNorPositions)
{
    for (const Content &content : contents()) {
        GenericTextDocumentWidget fresh;
        fill(&fresh, content);
        fresh.resize(220, 160);
        // This widget was never asked about another width, which makes its image the yardstick.
        const QImage expected = render(&fresh);

        GenericTextDocumentWidget measured;
        fill(&measured, content);
        measured.resize(220, 160);
        // Includes the widget's own width of 220 and ends on another one, so the last height asked
        // for is not the one the widget is painted at.
        for (const int width : {900, 80, 220, 400})
            measured.heightForWidth(width);
        // Asks for the unwrapped layout right before painting; a layout left in that state would
        // draw the text in overlong lines.
        measured.sizeHint();
        EXPECT_EQ(render(&measured), expected) << content.text.toStdString();
        for (const int position : {0, 3, 12, 30}) {
            // Repeated before each position, since a first query could bring the layout back to
            // the own width and hide a fault in the following ones.
            measured.heightForWidth(700);
            // Positions past the end, such as 12 and 30 in "short", are clamped in both widgets
            // alike.
            EXPECT_EQ(measured.coordForPos(position), fresh.coordForPos(position))
                << content.text.toStdString() << " at " << position;
        }
        // The same for hit testing: at a width of 90 the text under the point would often be
        // another one.
        measured.heightForWidth(90);
        const QPoint point(30, 25);
        EXPECT_EQ(measured.posForCoord(point, Qt::FuzzyHit), fresh.posForCoord(point, Qt::FuzzyHit))
            << content.text.toStdString();
    }
}

TEST(GenericTextDocumentWidgetTest, AWidgetLaidOutAndPaintedOnceDrawsAsFreshAfterAResizeOrAnEdit)
{
    // A layout kept from the first paint must not survive a change of width or text.
    const QSize sizes[] = {{420, 160}, {130, 220}, {420, 160}, {75, 300}};
    for (const Content &content : contents()) {
        GenericTextDocumentWidget widget;
        fill(&widget, content);
        widget.resize(sizes[0]);
        // This paint and the measurement after it fill whatever the widget keeps, at the first
        // size.
        render(&widget);
        widget.heightForWidth(sizes[0].width());
        // The first round repeats the size already painted; the third returns to it after a
        // narrower one, where an outdated layout of the same width could be picked up again.
        for (const QSize &size : sizes) {
            widget.resize(size);
            GenericTextDocumentWidget fresh;
            fill(&fresh, content);
            fresh.resize(size);
            EXPECT_EQ(render(&widget), render(&fresh)) << content.text.toStdString() << " at " << size.width();
            EXPECT_EQ(widget.heightForWidth(size.width()), fresh.heightForWidth(size.width()))
                << content.text.toStdString() << " at " << size.width();
            EXPECT_EQ(widget.coordForPos(9), fresh.coordForPos(9)) << content.text.toStdString();
        }

        // Another text at the width the old one was measured and drawn at.
        const Content &other = contents().at((&content - contents().constData() + 1) % contents().size());
        // The next entry of the list, with the first one following the last: of the 18 contents,
        // index 17 gives (17 + 1) % 18 = 0.
        fill(&widget, other);
        GenericTextDocumentWidget fresh;
        fill(&fresh, other);
        // The widget still has the last size of the loop, 75 by 300, so both are compared at that
        // width.
        fresh.resize(widget.size());
        EXPECT_EQ(widget.heightForWidth(widget.width()), fresh.heightForWidth(widget.width()))
            << other.text.toStdString();
        EXPECT_EQ(widget.sizeHint(), fresh.sizeHint()) << other.text.toStdString();
        EXPECT_EQ(render(&widget), render(&fresh)) << other.text.toStdString();
    }
}

TEST(GenericTextDocumentWidgetTest, MeasurementsFollowContentFontAndResourceChanges)
{
    GenericTextDocumentWidget widget;
    widget.setText(QStringLiteral("one line"));
    const int oneLine = widget.heightForWidth(300);
    widget.setText(QStringLiteral("one line\nand another"));
    EXPECT_GT(widget.heightForWidth(300), oneLine);

    QFont font = widget.font();
    // pixelSize() is -1 for a font set in points, where doubling would give an invalid size; 30 is
    // used then.
    font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : 30);
    // Taken with the two-line text, so the growth below comes from the font and not from the
    // earlier change of text.
    const int before = widget.heightForWidth(300);
    widget.setFont(font);
    EXPECT_GT(widget.heightForWidth(300), before);

    // A change made through a cursor, as the search highlighting or a link colour does.
    const QSize hint = widget.sizeHint();
    // Such an edit bypasses the widget's setters, so the widget can learn of it from the document
    // alone.
    QTextCursor cursor(widget.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" with a much longer tail that widens the text"));
    EXPECT_GT(widget.sizeHint().width(), hint.width());
    // With no contents margins the text gets the full 300 pixels. Compared with a reference and
    // not just with the old height, as the longer text may or may not wrap.
    EXPECT_EQ(widget.heightForWidth(300), int(std::ceil(referenceSize(widget, 300).height())));
}

TEST(GenericTextDocumentWidgetTest, AValidTextColourReplacesThePalettes)
{
    GenericTextDocumentWidget widget;
    QFont font = widget.font();
    // Large bold letters have strokes wide enough for plenty of pixels in the full text colour,
    // more than the 50 asked for below.
    font.setPixelSize(30);
    font.setBold(true);
    widget.setFont(font);
    widget.resize(200, 60);
    widget.setText(QStringLiteral("MMMM"));
    const QColor red(0xff, 0, 0);
    // The baseline: without it, red from the palette or from colour fringes could pass for the
    // text colour.
    EXPECT_EQ(countNear(render(&widget), red), 0);
    widget.setTextColor(red);
    EXPECT_GT(countNear(render(&widget), red), 50);
    // An invalid colour takes the override away, and the text is drawn in the palette's colour
    // again.
    widget.setTextColor(QColor());
    EXPECT_FALSE(widget.textColor().isValid());
    EXPECT_EQ(countNear(render(&widget), red), 0);
}

TEST(GenericTextDocumentWidgetTest, ThePaletteLinkColourRecoloursOnlyLinksOfTheOldOne)
{
    GenericTextDocumentWidget widget;
    // The first link takes the default link colour; the second brings its own and must keep it
    // when the palette changes.
    widget.setHtml(QStringLiteral("<a href=\"a\">plain</a> <a href=\"b\" style=\"color:#00ff00\">green</a>"));
    const QColor oldLink = widget.linksColor();
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Link, QColor(0x12, 0x34, 0x56));
    widget.setPalette(palette);
    EXPECT_EQ(widget.linksColor(), QColor(0x12, 0x34, 0x56));
    QTextCursor plain(widget.document());
    // charFormat() describes the character before the cursor. The text is "plain green", so
    // position 2 is inside the first link and position 8 inside the second.
    plain.setPosition(2);
    EXPECT_EQ(plain.charFormat().foreground().color(), QColor(0x12, 0x34, 0x56));
    QTextCursor green(widget.document());
    green.setPosition(8);
    EXPECT_EQ(green.charFormat().foreground().color(), QColor(0x00, 0xff, 0x00));
    // If the old colour were already the new one, the checks above would pass without any
    // recolouring.
    EXPECT_NE(oldLink, QColor(0x12, 0x34, 0x56));
}

TEST(GenericTextDocumentWidgetTest, TheGlyphCacheOptionReachesEveryBlock)
{
    GenericTextDocumentWidget widget;
    widget.resize(200, 100);
    widget.setText(QStringLiteral("one\ntwo\nthree"));
    // Painted before the option is set, so it has to reach blocks that are already laid out and
    // not just new ones.
    render(&widget);
    widget.setGlyphsCacheEnabled(true);
    render(&widget);
    for (QTextBlock block = widget.document()->begin(); block.isValid(); block = block.next())
        EXPECT_TRUE(block.layout()->cacheEnabled());
    // New text brings new blocks with layouts of their own, so the option has to be applied again
    // and not once per call of the setter.
    widget.setText(QStringLiteral("four\nfive"));
    render(&widget);
    for (QTextBlock block = widget.document()->begin(); block.isValid(); block = block.next())
        EXPECT_TRUE(block.layout()->cacheEnabled());
}

TEST(GenericTextDocumentWidgetTest, FontChangesReachTheDocumentAndExtraSelectionsAreDrawn)
{
    GenericTextDocumentWidget widget;
    QFont font = widget.font();
    font.setPixelSize(26);
    widget.setFont(font);
    // The widget has to hand its font on to the document, which lays text out in its own default
    // font.
    EXPECT_EQ(widget.document()->defaultFont().pixelSize(), 26);
    widget.resize(200, 60);
    widget.setText(QStringLiteral("marked"));
    GenericTextDocumentWidget::ExtraSelection extra;
    // The cursor marks the range and the format tells how to draw it; the document's own formats
    // stay as they are.
    extra.cursor = QTextCursor(widget.document());
    extra.cursor.select(QTextCursor::Document);
    extra.format.setBackground(QColor(0, 200, 0));
    widget.setExtraSelections({extra});
    EXPECT_GT(countNear(render(&widget), QColor(0, 200, 0)), 50);
    widget.setDocument(nullptr);
    // The cursors of the extra selections belong to the old document, so the selections go along
    // with it.
    EXPECT_TRUE(widget.extraSelections().isEmpty());
}

// Counts its drawings, and draws directly on a painter it is given.
class CountingWidget : public GenericTextDocumentWidget
{
public:
    // Counts the calls and leaves the drawing to the base class. A repaint served from a kept
    // drawing does not get here and leaves the counter alone.
    void drawContent(QPainter *painter) const override
    {
        ++drawings;
        GenericTextDocumentWidget::drawContent(painter);
    }
    // Calls the base class by name, so that this drawing is not counted.
    QImage drawnDirectly() const
    {
        // render() paints a window's background first.
        QImage image(size(), QImage::Format_ARGB32);
        image.fill(palette().color(QPalette::Window));
        QPainter painter(&image);
        // A new painter starts without these hints and with the application's font, so both are
        // set here to make the result comparable with the widget's own painting.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(document()->defaultFont());
        GenericTextDocumentWidget::drawContent(&painter);
        return image;
    }
    // Mutable because drawContent() is const.
    mutable int drawings = 0;
};

TEST(GenericTextDocumentWidgetTest, RepaintsWithoutAChangeDrawFromTheKeptDrawing)
{
    for (const Content &content : contents()) {
        CountingWidget widget;
        fill(&widget, content);
        widget.resize(220, 160);
        const QImage first = render(&widget);
        const QImage second = render(&widget);
        // Two paints but one drawing: the second has to come from what the first one kept, and
        // look the same.
        EXPECT_EQ(widget.drawings, 1) << content.text.toStdString();
        EXPECT_EQ(second, first) << content.text.toStdString();
        // The kept drawing looks as the text drawn straight on the target.
        EXPECT_LE(testkit::maxChannelDifference(first, widget.drawnDirectly()), 1) << content.text.toStdString();
    }
}

// Every change of what the widget draws: the widget painted before it draws as one made
// after it.
struct DrawingChange
{
    // Added to the failure message through SCOPED_TRACE, as all changes run in one test.
    const char *name;
    // Applied to both a painted and an unpainted widget, so it must lead to the same state from
    // either.
    std::function<void(CountingWidget *)> apply;
};

TEST(GenericTextDocumentWidgetTest, EveryChangeOfWhatIsDrawnIsDrawnAnew)
{
    // Captured by value, as the lambda is stored in the list and run later.
    const QColor highlight(0, 200, 0);
    const std::vector<DrawingChange> changes{
        {"selection", [](CountingWidget *w) { w->select(2, 9); }},
        {"select all", [](CountingWidget *w) { w->selectAll(); }},
        {"cleared selection", [](CountingWidget *w) { w->selectAll(); w->clearSelection(); }},
        {"text colour", [](CountingWidget *w) { w->setTextColor(QColor(200, 0, 0)); }},
        {"links colour", [](CountingWidget *w) { w->setLinksColor(QColor(0, 0, 250)); }},
        {"palette", [](CountingWidget *w) {
             // Starts from the widget's own palette, so that nothing but the text colour changes.
             QPalette palette = w->palette();
             palette.setColor(QPalette::Text, QColor(120, 0, 120));
             w->setPalette(palette);
         }},
        {"font", [](CountingWidget *w) {
             QFont font = w->font();
             font.setPixelSize(19);
             w->setFont(font);
         }},
        {"extra selection", [highlight](CountingWidget *w) {
             GenericTextDocumentWidget::ExtraSelection extra;
             extra.cursor = QTextCursor(w->document());
             // Positions 1 to 6 of the text, "ome t": a part of it, so the background has edges
             // within the line.
             extra.cursor.setPosition(1);
             extra.cursor.setPosition(6, QTextCursor::KeepAnchor);
             extra.format.setBackground(highlight);
             w->setExtraSelections({extra});
         }},
        {"edit", [](CountingWidget *w) { QTextCursor(w->document()).insertText(QStringLiteral("new ")); }},
        {"format", [](CountingWidget *w) {
             QTextCursor cursor(w->document());
             cursor.select(QTextCursor::Document);
             // Changes no character, just the format, so comparing plain texts would not reveal
             // the change.
             QTextCharFormat format;
             format.setFontUnderline(true);
             cursor.mergeCharFormat(format);
         }},
        {"other text", [](CountingWidget *w) { w->setHtml(QStringLiteral("<p><a href=\"x\">other</a> text</p>")); }},
        {"resize", [](CountingWidget *w) { w->resize(130, 200); }},
        {"disabled", [](CountingWidget *w) { w->setEnabled(false); }},
    };
    // Holds a link and is long enough to wrap, so that the changes of link colour and width have
    // something to act on.
    const Content content{Content::Html,
                          QStringLiteral("<p>some text with <a href=\"https://example.com\">a link</a> that wraps "
                                         "at narrow widths</p>")};
    for (const DrawingChange &change : changes) {
        SCOPED_TRACE(change.name);
        CountingWidget painted;
        fill(&painted, content);
        painted.resize(220, 160);
        // Fills the kept drawing with the state before the change; without this paint there would
        // be nothing outdated to show.
        render(&painted);
        change.apply(&painted);
        CountingWidget fresh;
        fill(&fresh, content);
        fresh.resize(220, 160);
        // Follows the resize as in the other widget, so the "resize" entry leaves both at 130 by
        // 200 and the images match in size.
        change.apply(&fresh);
        const QImage expected = render(&fresh);
        EXPECT_EQ(render(&painted), expected);
        // One drawing before the change and one after. A count of 1 would mean that the old
        // drawing was shown again.
        EXPECT_EQ(painted.drawings, 2);
    }
}

TEST(GenericTextDocumentWidgetTest, HiddenAndScaledWidgetsKeepNoDrawing)
{
    CountingWidget widget;
    widget.setText(QStringLiteral("hidden and scaled"));
    widget.resize(200, 60);
    widget.show();
    render(&widget);
    // Nothing that is drawn changes here, yet the next paint has to draw anew: hiding gives up the
    // kept drawing.
    widget.hide();
    widget.show();
    render(&widget);
    EXPECT_EQ(widget.drawings, 2);

    // A scaled target (print, zoomed grab) is drawn at its own resolution every time.
    QImage image(400, 120, QImage::Format_ARGB32);
    // Two rounds, as the second would be the one to reuse a drawing. The image is twice the
    // widget's 200 by 60 to match the scale, and its pixels are not looked at.
    for (int i = 0; i < 2; ++i) {
        QPainter painter(&image);
        painter.scale(2, 2);
        widget.render(&painter);
    }
    // The two drawings from before and one for each scaled round.
    EXPECT_EQ(widget.drawings, 4);
}

} // namespace
