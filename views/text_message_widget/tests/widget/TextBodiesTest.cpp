// The texts of a bubble: spacing and pointer of the text widget, the measures of pictures
// in message text, and the code and formula bodies.

#include "../fixtures/OfflineMessages.h"

#include "LatexRenderer.h"
#include "TextDocumentBuilder.h"
#include "dpi/DpiInfo.h"
#include "impl/bubble_widget/TextDocumentWidget.h"
#include "impl/bubble_widget/TextImageHandler.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageContentBodyCodeFormatWidget.h"
#include "impl/bubble_widget/TextMessageContentBodyLatexWidget.h"

#include "testkit/LogCapture.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

using namespace message_widget_test;
using namespace text_message_widget_impl;

namespace {

// Checks text bodies, pictures and formulas by comparing what the widgets report with sizes worked
// out separately in the test. Some tests use a bare text widget, others a bubble built from a
// stored message, whose markup decides the kind of body. Pictures come as data URLs inside the
// message or are handed to the image handler directly through measure(), so no download is needed.
// Expected sizes given in dip are converted for the list's window, so that they hold at other
// screen scales.
QString pngDataUrl(const QSize &pixels, double ratio = 1.0)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.setDevicePixelRatio(ratio);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Serves a document's web pictures as a body does while nothing has arrived yet.
class PendingWebPictures : public QObject
{
    Q_OBJECT

public:
    // QTextDocument finds this method on its parent by name and signature through the meta-object,
    // so it must stay invokable with exactly these parameters. An invalid QVariant tells the
    // document that there is no picture yet.
    Q_INVOKABLE QVariant loadResource(int, const QUrl &) { return QVariant(); }
};

class TextBodiesTest : public OfflineMessages
{
protected:
    TextMessageBubble *bubbleOf(qint64 id) { return list->add(id)->bubble(); }

    // A document of one picture, measured by the handler over a text widget as paint device.
    QSize measure(const QString &name, std::optional<double> width, std::optional<double> height,
                  double textWidth = 2000, const QImage *resource = nullptr)
    {
        TextDocumentWidget device(list->window());
        // Declared before the document because it is the document's parent: locals are destroyed
        // in reverse order, so the document leaves its parent first. The other way round, the
        // parent would delete an object that lives on the stack.
        PendingWebPictures server;
        text_message_view_kit::TextDocument document(&server);
        document.documentLayout()->setPaintDevice(&device);
        document.setTextWidth(textWidth);
        // Registered under the same URL that the format names, so the lookup finds it without
        // asking the server.
        if (resource)
            document.addResource(QTextDocument::ImageResource, QUrl(name), *resource);
        TextImageHandler handler(viewContext(), nullptr);
        QTextImageFormat format;
        format.setName(name);
        // An unset value leaves the attribute out of the format, which is not the same as 0:
        // without attributes the size comes from the picture or a placeholder, while an explicit 0
        // gives an empty size.
        if (width)
            format.setWidth(*width);
        if (height)
            format.setHeight(*height);
        return handler.imageSize(&document, format);
    }

    // The value is cut to whole dips before the conversion, so 14.5 would count as 14.
    int dipX(double d) const { return DpiInfo(list->window()).dipToLogicalX(int(d)); }
    int dipY(double d) const { return DpiInfo(list->window()).dipToLogicalY(int(d)); }
};

TEST_F(TextBodiesTest, SpacingAndTabSettingsAreBounded)
{
    TextDocumentWidget widget(list->window());
    // Values out of range move to the nearest bound instead of being ignored: 90 gives 100, 300
    // gives 250, and zero spaces in a tab become one.
    widget.setLineSpacingPercent(90);
    EXPECT_EQ(widget.lineSpacingPercent(), 100);
    widget.setLineSpacingPercent(300);
    EXPECT_EQ(widget.lineSpacingPercent(), 250);
    widget.setSpacesCountInTab(0);
    EXPECT_EQ(widget.spacesCountInTab(), 1);
    widget.setSpacesCountInTab(8);
    // A count within the range reaches the layout as a distance, eight times the width of a space
    // in the document's own font.
    EXPECT_DOUBLE_EQ(widget.document()->defaultTextOption().tabStopDistance(),
                     8 * QFontMetrics(widget.document()->defaultFont()).horizontalAdvance(QLatin1Char(' ')));
}

// The height of the widget's document laid out anew at the widget's text width for a width.
int referenceHeight(const TextDocumentWidget &widget, int width)
{
    // The clone brings the text with its block formats, line spacing included. Font and margin are
    // set again explicitly, because a difference in either would change the wrapping and the
    // height. Having no parent, the clone belongs to the caller.
    std::unique_ptr<QTextDocument> reference(widget.document()->clone());
    reference->setDefaultFont(widget.document()->defaultFont());
    reference->setDocumentMargin(widget.document()->documentMargin());
    const QMargins margins = widget.contentsMargins();
    // Side margins come off the width before the layout and the vertical ones go back onto the
    // height. With side margins of 3 each, a width of 120 leaves 114 for the text.
    reference->setTextWidth(width - margins.left() - margins.right());
    return int(std::ceil(reference->size().height())) + margins.top() + margins.bottom();
}

TEST_F(TextBodiesTest, SpacingAndTabChangesReachSizesMeasuredBefore)
{
    TextDocumentWidget widget(list->window());
    widget.setText(QStringLiteral("a\tfirst line long enough to wrap at a narrow width\nand\ta second one"));
    // Measured before any setting changes, so that a height or hint kept from here would fail the
    // comparisons below.
    const int narrow = widget.heightForWidth(120);
    const QSize hint = widget.sizeHint();
    EXPECT_EQ(narrow, referenceHeight(widget, 120));

    widget.setLineSpacingPercent(200);
    EXPECT_GT(widget.heightForWidth(120), narrow);
    EXPECT_EQ(widget.heightForWidth(120), referenceHeight(widget, 120));
    EXPECT_GT(widget.sizeHint().height(), hint.height());

    // Tab stops four times as far apart push the text after each tab to the right, so the
    // unwrapped width must grow.
    widget.setSpacesCountInTab(widget.spacesCountInTab() * 4);
    EXPECT_GT(widget.sizeHint().width(), hint.width());
    EXPECT_EQ(widget.heightForWidth(120), referenceHeight(widget, 120));
}

TEST_F(TextBodiesTest, APictureBlockKeepsSingleLineHeightAmongSpacedText)
{
    store({.id = 1, .text = QStringLiteral("<p>above</p><img src=\"%1\"/><p>below</p>").arg(pngDataUrl({20, 10})),
           .markup = TextMarkupType::TextHtml});
    QTextDocument *document = bubbleOf(1)->bodyWidget()->document();
    int pictures = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // A cursor's charFormat() describes the character before it, so the cursor steps over the
        // first character to read that one's format.
        cursor.movePosition(QTextCursor::NextCharacter);
        // The length of a block includes its separator, so 1 means an empty block, where the step
        // above has already moved into the next block or stayed put.
        if (block.length() > 1 && cursor.charFormat().isImageFormat()) {
            ++pictures;
            EXPECT_EQ(block.blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
        } else if (!block.text().isEmpty()) {
            // Text lines are spaced at 110 percent. Applied to a picture's line, the same factor
            // would add 10 pixels to a height of 100.
            EXPECT_EQ(block.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
            EXPECT_DOUBLE_EQ(block.blockFormat().lineHeight(), 110);
        }
    }
    // Makes sure that the picture branch was reached, as the loop would also pass without finding
    // a picture.
    EXPECT_EQ(pictures, 1);
}

TEST_F(TextBodiesTest, ThePointerIsAHandOverLinksAndPicturesOnly)
{
    store({.id = 1, .text = QStringLiteral("<p>go <a href=\"https://example.com\">there</a> now</p><img src=\"%1\"/>")
                                .arg(pngDataUrl({40, 40})),
           .markup = TextMarkupType::TextHtml});
    TextDocumentWidget *body = bubbleOf(1)->bodyWidget();
    const auto moveTo = [&](const QPoint &at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), body->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers the move before it returns, so the cursor shape can be read straight
        // away.
        QApplication::sendEvent(body, &move);
        return body->cursor().shape();
    };
    const int lineMiddle = QFontMetrics(body->font()).height() / 2;
    // The text reads "go there now": position 4 is the h of the link and position 1 the o before
    // it. The offset moves the point from the character's edge into its line.
    EXPECT_EQ(moveTo(body->coordForPos(4) + QPoint(2, lineMiddle)), Qt::PointingHandCursor);
    EXPECT_EQ(moveTo(body->coordForPos(1) + QPoint(2, lineMiddle)), Qt::ArrowCursor);
    // A picture stands in the plain text as one object replacement character, which gives its
    // position.
    const int picture = body->plainText().indexOf(QChar(QChar::ObjectReplacementCharacter));
    // The line of a picture begins with the blank SpaceAbove, so the point goes past it and 10
    // further, well inside the 40 by 40 picture.
    EXPECT_EQ(moveTo(body->coordForPos(picture) + QPoint(10, TextImageHandler::SpaceAbove + 10)),
              Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    // The pointer was a hand over the picture, so the arrow afterwards must come from the leave
    // event.
    QApplication::sendEvent(body, &leave);
    EXPECT_EQ(body->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TextBodiesTest, TheLastLineOfAnEmptyTextIsOneLineHighAtTheOrigin)
{
    TextDocumentWidget widget(list->window());
    widget.setContentsMargins(3, 4, 0, 0);
    // The widget is the parent of the new document and so frees it.
    widget.setDocument(new text_message_view_kit::TextDocument(&widget));
    const QRect line = widget.lastLineGeometry();
    // The origin is the corner inside the contents margins, here (3, 4), and the line keeps the
    // height of the default font although there is no text to measure.
    EXPECT_EQ(line.topLeft(), QPoint(3, 4));
    EXPECT_EQ(line.width(), 0);
    EXPECT_EQ(line.height(), QFontMetrics(widget.document()->defaultFont()).height());
}

TEST_F(TextBodiesTest, PicturesAreMeasuredWithinTheirLimits)
{
    QImage wide(2000, 1000, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    QImage sharp(800, 400, QImage::Format_ARGB32);
    sharp.fill(Qt::blue);
    sharp.setDevicePixelRatio(2);
    const QString web = QStringLiteral("https://localhost:1/picture.png");
    // The space above and below is added after scaling and to the height alone, so widths are
    // expected without it.
    const int room = TextImageHandler::SpaceAbove + TextImageHandler::SpaceBelow;
    struct Case
    {
        const char *name;
        QString url;
        std::optional<double> width;
        std::optional<double> height;
        double textWidth;
        const QImage *image;
        QSize expected;
    };
    // A missing side follows the proportions: 2000 by 1000 at width 320 gives 160, and at height
    // 100 gives 200. Two given sides need no picture and may exceed the 640 dip limit, but not the
    // text width: 608 leaves 600, so 900 by 300 shrinks by two thirds to 600 by 200. The file URL
    // gets the placeholder of 240 by 160 dip even though a picture is registered under it. A zero
    // or negative side gives an empty size, without the space above and below.
    const Case cases[] = {
        {"natural size beyond 640 dip", web, {}, {}, 2000, &wide, QSize(dipX(640), dipX(640) / 2 + room)},
        {"device pixel ratio 2 counts half", web, {}, {}, 2000, &sharp, QSize(400, 200 + room)},
        {"only the width given", web, 320.0, {}, 2000, &wide, QSize(320, 160 + room)},
        {"only the height given", web, {}, 100.0, 2000, &wide, QSize(200, 100 + room)},
        {"both given, beyond the limits", web, 900.0, 1500.0, 2000, nullptr, QSize(900, 1500 + room)},
        {"both given, wider than the text", web, 900.0, 300.0, 600 + 8, nullptr, QSize(600, 200 + room)},
        {"not loaded yet", web, {}, {}, 2000, nullptr, QSize(dipX(240), dipY(160) + room)},
        {"a local file is never looked up", QStringLiteral("file:///etc/hostname"), {}, {}, 2000, &wide,
         QSize(dipX(240), dipY(160) + room)},
        {"a zero attribute", web, 0.0, 100.0, 2000, nullptr, QSize(0, 0)},
        {"a negative attribute", web, -5.0, 100.0, 2000, nullptr, QSize(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measure(c.url, c.width, c.height, c.textWidth, c.image), c.expected);
    }
}

TEST_F(TextBodiesTest, AGiantSizeAttributeStaysUnderTheCeilingWithItsProportions)
{
    // One ceiling, converted on the vertical axis, bounds both sides.
    const int ceiling = DpiInfo(list->window()).dipToLogicalY(TextImageHandler::MaxImageSideInDip);
    // The text width of 1e9 keeps that limit out of play, so the ceiling is what holds the height
    // of 1e7 back.
    const QSize tall = measure(QStringLiteral("https://localhost:1/x.png"), 6000.0, 1e7, 1e9);
    EXPECT_LE(tall.height() - TextImageHandler::SpaceAbove - TextImageHandler::SpaceBelow, ceiling);
    EXPECT_LE(tall.width(), ceiling);
    // 1e12 does not fit into an int, so the limit has to apply while the size is still a double.
    // Equal sides must both end exactly at the ceiling.
    const QSize square = measure(QStringLiteral("https://localhost:1/x.png"), 1e12, 1e12, 1e13);
    EXPECT_EQ(square, QSize(ceiling, ceiling + TextImageHandler::SpaceAbove + TextImageHandler::SpaceBelow));
    // Far above 640 x 1080 dip stays possible.
    EXPECT_EQ(measure(QStringLiteral("https://localhost:1/x.png"), 2000.0, 3000.0, 1e9),
              QSize(2000, 3000 + TextImageHandler::SpaceAbove + TextImageHandler::SpaceBelow));
}

TEST_F(TextBodiesTest, TheMessageZoomEnlargesPictures)
{
    const QString web = QStringLiteral("https://localhost:1/picture.png");
    const QSize before = measure(web, 200.0, 100.0);
    // The first factor is the message zoom and the second the monospaced one. At 150 percent, 200
    // by 100 becomes 300 by 150, while the space above and below stays as it was.
    setFontZoom(150, 100);
    const QSize after = measure(web, 200.0, 100.0);
    EXPECT_EQ(after, QSize(300, 150 + TextImageHandler::SpaceAbove + TextImageHandler::SpaceBelow));
    EXPECT_EQ(before.width(), 200);
}

TEST_F(TextBodiesTest, TheCodeNumberColumnGrowsWithTheDigitsOfTheLineCount)
{
    QStringList lines;
    for (int i = 1; i <= 9; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    store({.id = 1, .text = lines.join(QLatin1Char('\n')), .markup = TextMarkupType::TextCode});
    // The cast is unchecked and relies on TextCode markup having produced this kind of body.
    auto *code = static_cast<TextMessageContentBodyCodeFormatWidget *>(bubbleOf(1)->bodyWidget());
    const QFontMetricsF metrics(code->font());
    // Digits may differ in width, so the column is sized by the widest one, rounded up to whole
    // pixels.
    int widest = 0;
    for (const QChar digit : QStringLiteral("0123456789"))
        widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(digit))));
    EXPECT_EQ(code->lineNumberSpace(), widest + dipX(15));
    // The tenth line brings a second digit. With a widest digit of 8 and no screen scaling, the
    // column grows from 8 + 15 = 23 to 16 + 15 = 31; the gap of 15 dip is counted once.
    update(1, [&](TextMessage &m) { m.setText(m.text() + QStringLiteral("\nline 10")); });
    EXPECT_EQ(code->lineNumberSpace(), 2 * widest + dipX(15));
    EXPECT_EQ(code->getDocumentTextWidth(), code->contentsRect().width() - code->lineNumberSpace());
    // The left edge of the document has to start right of the number column, or the code would run
    // into the numbers.
    EXPECT_EQ(code->mapFromDoc(QPoint(0, 0)).x(), code->contentsRect().left() + code->lineNumberSpace());
    // The document is laid out at the narrower text width once it is used.
    code->applyPendingTextWidth();
    EXPECT_EQ(code->document()->textWidth(), code->getDocumentTextWidth());
}

TEST_F(TextBodiesTest, CodeAndFormulasFollowTheMonospacedZoom)
{
    store({.id = 1, .text = QStringLiteral("int x;"), .markup = TextMarkupType::TextCode});
    store({.id = 2, .text = QStringLiteral("x^2"), .markup = TextMarkupType::TextLatex, .created = Noon + 1000});
    TextMessageBubble *codeBubble = bubbleOf(1);
    TextMessageBubble *formulaBubble = bubbleOf(2);
    // 14 dip is the size at 100 percent; unscaled, a zoom of 150 makes it 21 pixels.
    const double base = DpiInfo(codeBubble).dipToLogicalY(14.0);
    EXPECT_EQ(codeBubble->bodyWidget()->font().pixelSize(), int(std::round(base)));
    const auto *formula = static_cast<TextMessageContentBodyLatexWidget *>(formulaBubble->bodyWidget());
    ASSERT_NE(formula->renderer(), nullptr);
    // Keeps the number rather than the renderer, which a zoom may replace. The wait below asks for
    // the renderer again at each poll and allows for a null one.
    const int smallFormula = formula->renderer()->getHeight();
    setFontZoom(100, 150);
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return codeBubble->bodyWidget()->font().pixelSize() == int(std::round(base * 1.5)); }));
    ASSERT_TRUE(testkit::waitUntil([&] { return formula->renderer() && formula->renderer()->getHeight() > smallFormula; }));
    // The hint is the rendered formula plus a border of 6 by 10 dip in total.
    EXPECT_EQ(formula->sizeHint(), QSize(formula->renderer()->getWidth(), formula->renderer()->getHeight())
                                       + DpiInfo(formula).dipToLogicalSize(6, 10));
    // A rendered formula has no text lines, so the whole widget counts as its last line.
    EXPECT_EQ(formula->lastLineGeometry(), formula->rect());
}

TEST_F(TextBodiesTest, AFormulaThatDoesNotParseIsLoggedAndShownAsItsText)
{
    // Has to exist before the bubble is built, because the message is expected in the log as soon
    // as the body has been made.
    testkit::LogCapture log;
    store({.id = 1, .text = QStringLiteral("\\frac{1}{"), .markup = TextMarkupType::TextLatex});
    auto *formula = static_cast<TextMessageContentBodyLatexWidget *>(bubbleOf(1)->bodyWidget());
    // The source ends inside the second argument, so parsing fails and leaves no renderer. The
    // body then falls back to showing its text, which still needs a height.
    EXPECT_EQ(formula->renderer(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Can't parse formula: \\frac{1}{")));
    EXPECT_GT(formula->sizeHint().height(), 0);
    EXPECT_EQ(formula->plainText(), QStringLiteral("\\frac{1}{"));
}

} // namespace

#include "TextBodiesTest.moc"
