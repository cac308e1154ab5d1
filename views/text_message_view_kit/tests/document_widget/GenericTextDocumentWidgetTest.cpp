#include "GenericTextDocumentWidget.h"

#include "RemoteRichTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using text_message_view_kit::GenericTextDocumentWidget;

QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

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
    EXPECT_TRUE(widget.selection().isNull());
}

TEST(GenericTextDocumentWidgetTest, InstallingDocuments)
{
    GenericTextDocumentWidget widget;
    QSignalSpy changed(&widget, &GenericTextDocumentWidget::documentChanged);
    widget.setDocument(widget.document());
    EXPECT_EQ(changed.count(), 0);

    // The widget's own document goes when it is replaced.
    QPointer<QTextDocument> own = widget.document();
    QTextDocument foreign;
    foreign.setPlainText(QStringLiteral("foreign"));
    widget.setDocument(&foreign);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(own.isNull());
    EXPECT_EQ(widget.plainText(), QStringLiteral("foreign"));

    // A document of another owner survives and is let go.
    widget.setDocument(nullptr);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_NE(widget.document(), &foreign);
    EXPECT_EQ(widget.document()->parent(), &widget);
    EXPECT_TRUE(widget.isEmpty());
    EXPECT_EQ(foreign.toPlainText(), QStringLiteral("foreign"));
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
    QSignalSpy changed(&widget, &GenericTextDocumentWidget::documentChanged);
    delete foreign;
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(widget.document(), nullptr);
    EXPECT_EQ(widget.document()->parent(), &widget);
    EXPECT_TRUE(widget.isEmpty());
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
    delete first;
    EXPECT_EQ(widget.document(), &second);
}

struct SelectCase
{
    int start;
    int length;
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
    EXPECT_EQ(widget.selection(), c.selected ? QString::fromUtf8(c.selected) : QString());
    EXPECT_EQ(widget.hasSelection(), c.selected != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hello, SelectByPositionTest,
                         ::testing::Values(SelectCase{3, -1, "lo"}, SelectCase{10, 2, nullptr},
                                           SelectCase{-4, 2, "he"}, SelectCase{1, 0, nullptr},
                                           SelectCase{0, 99, "hello"}, SelectCase{0, -1, "hello"}));

TEST(GenericTextDocumentWidgetTest, SelectingByPoints)
{
    GenericTextDocumentWidget widget;
    widget.resize(300, 60);
    widget.setText(QStringLiteral("alpha beta gamma"));
    const int lineMiddle = widget.coordForPos(0).y() + 5;
    widget.selectWordAt(QPoint(widget.coordForPos(7).x(), lineMiddle));
    EXPECT_EQ(widget.selection(), QStringLiteral("beta"));
    widget.selectWordAt(QPoint(-10, lineMiddle));
    EXPECT_FALSE(widget.hasSelection());

    widget.select(QPoint(widget.coordForPos(6).x(), lineMiddle), 1);
    EXPECT_EQ(widget.selection(), QStringLiteral("beta gamma"));
    widget.select(QPoint(widget.coordForPos(6).x(), lineMiddle), -1);
    EXPECT_EQ(widget.selection(), QStringLiteral("alpha "));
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
    QTextCursor foreign(&other);
    foreign.select(QTextCursor::Document);
    widget.setTextCursor(foreign);
    widget.setTextCursor(QTextCursor());
    EXPECT_EQ(widget.selection(), QStringLiteral("he"));
    QTextCursor own(widget.document());
    own.setPosition(1);
    own.setPosition(4, QTextCursor::KeepAnchor);
    widget.setTextCursor(own);
    EXPECT_EQ(widget.selection(), QStringLiteral("ell"));
}

TEST(GenericTextDocumentWidgetTest, CoordinatesOfPositionsAreClamped)
{
    GenericTextDocumentWidget widget;
    widget.setContentsMargins(3, 4, 3, 4);
    widget.resize(300, 60);
    widget.setText(QStringLiteral("hello"));
    EXPECT_EQ(widget.coordForPos(-5), widget.coordForPos(0));
    const int documentMargin = int(widget.document()->documentMargin());
    EXPECT_EQ(widget.coordForPos(0), QPoint(3 + documentMargin, 4 + documentMargin));
    EXPECT_EQ(widget.coordForPos(99), widget.coordForPos(5));
    EXPECT_GT(widget.coordForPos(5).x(), widget.coordForPos(4).x());
    EXPECT_EQ(widget.posForCoord(widget.coordForPos(2) + QPoint(1, 3), Qt::FuzzyHit), 2);
    EXPECT_EQ(widget.mapToDoc(QPoint(10, 10)), QPoint(7, 6));
    EXPECT_EQ(widget.mapFromDoc(QPoint(7, 6)), QPoint(10, 10));
}

TEST(GenericTextDocumentWidgetTest, LinksAndImagesUnderAPoint)
{
    GenericTextDocumentWidget widget;
    widget.resize(400, 100);
    QImage square(20, 20, QImage::Format_ARGB32);
    square.fill(Qt::blue);
    widget.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("square.png")), square);
    widget.setHtml(QStringLiteral("<a href=\"https://example.org\">link</a> text <img src=\"square.png\">"));
    const QPoint inLink = widget.coordForPos(1) + QPoint(2, 5);
    EXPECT_EQ(widget.anchorAtCoord(inLink), QStringLiteral("https://example.org"));
    EXPECT_TRUE(widget.imageUrlAtCoord(inLink).isEmpty());
    const int imagePosition = widget.plainText().indexOf(QChar(QChar::ObjectReplacementCharacter));
    ASSERT_GT(imagePosition, 0);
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
    EXPECT_EQ(widget.heightForWidth(8), 8);
    EXPECT_EQ(widget.heightForWidth(3), 8);

    QTextDocument reference;
    reference.setDefaultFont(widget.font());
    reference.setDocumentMargin(widget.document()->documentMargin());
    reference.setPlainText(text);
    reference.setTextWidth(192);
    EXPECT_EQ(widget.heightForWidth(200), int(std::ceil(reference.size().height())) + 8);
    reference.setTextWidth(92);
    EXPECT_EQ(widget.heightForWidth(100), int(std::ceil(reference.size().height())) + 8);
    EXPECT_GT(widget.heightForWidth(100), widget.heightForWidth(200));

    reference.setTextWidth(-1);
    EXPECT_EQ(widget.sizeHint(), QSize(int(std::ceil(reference.idealWidth())) + 8,
                                       int(std::ceil(reference.size().height())) + 8));
}

TEST(GenericTextDocumentWidgetTest, AValidTextColourReplacesThePalettes)
{
    GenericTextDocumentWidget widget;
    QFont font = widget.font();
    font.setPixelSize(30);
    font.setBold(true);
    widget.setFont(font);
    widget.resize(200, 60);
    widget.setText(QStringLiteral("MMMM"));
    const QColor red(0xff, 0, 0);
    EXPECT_EQ(countNear(render(&widget), red), 0);
    widget.setTextColor(red);
    EXPECT_GT(countNear(render(&widget), red), 50);
    widget.setTextColor(QColor());
    EXPECT_FALSE(widget.textColor().isValid());
    EXPECT_EQ(countNear(render(&widget), red), 0);
}

TEST(GenericTextDocumentWidgetTest, ThePaletteLinkColourRecoloursOnlyLinksOfTheOldOne)
{
    GenericTextDocumentWidget widget;
    widget.setHtml(QStringLiteral("<a href=\"a\">plain</a> <a href=\"b\" style=\"color:#00ff00\">green</a>"));
    const QColor oldLink = widget.linksColor();
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Link, QColor(0x12, 0x34, 0x56));
    widget.setPalette(palette);
    EXPECT_EQ(widget.linksColor(), QColor(0x12, 0x34, 0x56));
    QTextCursor plain(widget.document());
    plain.setPosition(2);
    EXPECT_EQ(plain.charFormat().foreground().color(), QColor(0x12, 0x34, 0x56));
    QTextCursor green(widget.document());
    green.setPosition(8);
    EXPECT_EQ(green.charFormat().foreground().color(), QColor(0x00, 0xff, 0x00));
    EXPECT_NE(oldLink, QColor(0x12, 0x34, 0x56));
}

TEST(GenericTextDocumentWidgetTest, TheGlyphCacheOptionReachesEveryBlock)
{
    GenericTextDocumentWidget widget;
    widget.resize(200, 100);
    widget.setText(QStringLiteral("one\ntwo\nthree"));
    render(&widget);
    widget.setGlyphsCacheEnabled(true);
    render(&widget);
    for (QTextBlock block = widget.document()->begin(); block.isValid(); block = block.next())
        EXPECT_TRUE(block.layout()->cacheEnabled());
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
    EXPECT_EQ(widget.document()->defaultFont().pixelSize(), 26);
    widget.resize(200, 60);
    widget.setText(QStringLiteral("marked"));
    GenericTextDocumentWidget::ExtraSelection extra;
    extra.cursor = QTextCursor(widget.document());
    extra.cursor.select(QTextCursor::Document);
    extra.format.setBackground(QColor(0, 200, 0));
    widget.setExtraSelections({extra});
    EXPECT_GT(countNear(render(&widget), QColor(0, 200, 0)), 50);
    widget.setDocument(nullptr);
    EXPECT_TRUE(widget.extraSelections().isEmpty());
}

} // namespace
