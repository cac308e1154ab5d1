/*
 * Shows a message as code, reserving a column for line numbers beside the text laid out by the
 * base widget. The column's width, m_lineNumberSpace, is the shared state: it is added to the size
 * hint, taken off the width given to the document, and used to shift points between widget and
 * document. It depends on the font and the number of text blocks, so a font change or a new
 * document measures it again and marks the document's text width as pending. Painting draws the
 * base content first, then the numbers and the separator.
 */
#include "impl/bubble_widget/TextMessageContentBodyCodeFormatWidget.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace text_message_widget_impl {

namespace {

int decimalDigits(int value)
{
    // Starts at one, so zero still takes a digit; 1234 leaves 123, 12 and 1 in turn and gives 4.
    int digits = 1;
    for (int rest = value / 10; rest > 0; rest /= 10)
        ++digits;
    return digits;
}

} // namespace

TextMessageContentBodyCodeFormatWidget::TextMessageContentBodyCodeFormatWidget(TextMessageWidgetNeeds *needs,
                                                                               QWidget *parent)
    : TextMessageContentBodyWidget(TextDocumentWidgetType::CodeFormat, needs, parent)
{
    updateFont();
    // Measures the column even if setFont found the font unchanged and so sent no FontChange
    // event.
    onDocumentUpdated();
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &TextMessageContentBodyCodeFormatWidget::onConfigUpdated);
}

void TextMessageContentBodyCodeFormatWidget::updateFont()
{
    setFont(Util::monospacedMessageFont(this));
}

void TextMessageContentBodyCodeFormatWidget::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // A new font reaches the column width through changeEvent, so nothing more is needed here.
    if (event.newConfigSections().findConfigSectionByClassName(FontsAndUiScaleConfig::ClassName))
        updateFont();
}

void TextMessageContentBodyCodeFormatWidget::updateLineNumberSpaceSize()
{
    const int digits = decimalDigits(document() ? document()->blockCount() : 1);
    const QFontMetricsF metrics(font());
    // Digits may differ in width in some fonts, so the widest one, rounded up, is reserved for
    // each place and no number outgrows the column.
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = qMax(widest, int(std::ceil(metrics.horizontalAdvance(QLatin1Char(digit)))));
    // With 120 blocks, digits 8 wide and one logical pixel per dip, this gives 3 * 8 + 15 = 39.
    m_lineNumberSpace = digits * widest + DpiInfo(this).dipToLogicalX(15);
    markTextWidthPending();
}

void TextMessageContentBodyCodeFormatWidget::changeEvent(QEvent *event)
{
    TextMessageContentBodyWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateLineNumberSpaceSize();
}

void TextMessageContentBodyCodeFormatWidget::onDocumentUpdated()
{
    updateLineNumberSpaceSize();
    // The document follows getDocumentTextWidth, the contents width less the numbers,
    // when it is next used.
    markTextWidthPending();
}

void TextMessageContentBodyCodeFormatWidget::setDocument(QTextDocument *document)
{
    {
        // Holds back signals from the base call until the column fits the new document; otherwise
        // listeners to documentChanged could read sizes based on the old column. The signal is
        // then emitted once the blocker's scope has ended.
        const QSignalBlocker blocker(this);
        TextMessageContentBodyWidget::setDocument(document);
        onDocumentUpdated();
    }
    emit documentChanged();
}

QSize TextMessageContentBodyCodeFormatWidget::sizeHint() const
{
    return TextMessageContentBodyWidget::sizeHint() + QSize(m_lineNumberSpace, 0);
}

int TextMessageContentBodyCodeFormatWidget::heightForWidth(int width) const
{
    // The text wraps in what the column leaves: at width 300 with a column of 39 the base is asked
    // about 261. This must agree with getDocumentTextWidth, or the height would belong to a
    // different wrapping.
    return TextMessageContentBodyWidget::heightForWidth(width - m_lineNumberSpace);
}

int TextMessageContentBodyCodeFormatWidget::getDocumentTextWidth() const
{
    return contentsRect().width() - m_lineNumberSpace;
}

QPoint TextMessageContentBodyCodeFormatWidget::mapToDoc(const QPoint &point) const
{
    // Right to left, the column lies at the right edge and the text still starts at the left, so
    // points need no shift. mapFromDoc has to mirror this choice.
    if (layoutDirection() == Qt::RightToLeft)
        return TextMessageContentBodyWidget::mapToDoc(point);
    return TextMessageContentBodyWidget::mapToDoc(point - QPoint(m_lineNumberSpace, 0));
}

QPoint TextMessageContentBodyCodeFormatWidget::mapFromDoc(const QPoint &point) const
{
    if (layoutDirection() == Qt::RightToLeft)
        return TextMessageContentBodyWidget::mapFromDoc(point);
    return TextMessageContentBodyWidget::mapFromDoc(point) + QPoint(m_lineNumberSpace, 0);
}

void TextMessageContentBodyCodeFormatWidget::drawContent(QPainter *painter) const
{
    TextMessageContentBodyWidget::drawContent(painter);
    painter->setPen(textColor().isValid() ? textColor() : palette().color(QPalette::Text));
    painter->setFont(document()->defaultFont());
    drawLineNumbers(painter);
}

void TextMessageContentBodyCodeFormatWidget::drawLineNumbers(QPainter *painter) const
{
    QTextDocument *doc = document();
    if (!doc || doc->isEmpty())
        return;
    const DpiInfo dpiInfo(this);
    const int zoom = Util::fontsAndUiScaleConfig().m_textMessageFontZoomPercent;
    const int gap = dpiInfo.dipToLogicalX(5) * zoom / 100;
    // At 100 percent zoom, one pixel per dip and a column of 39, the gap is 5 and the numbers get
    // 24. They end at x 29, the separator stands at 34 and the text begins at 39.
    const int numbersWidth = m_lineNumberSpace - dpiInfo.dipToLogicalX(15) * zoom / 100;
    int x0 = 0;
    int separatorX = m_lineNumberSpace - gap;
    if (layoutDirection() == Qt::RightToLeft) {
        // With width 300, gap 5 and numbers 24, x0 is 271 and the separator goes to 266, on the
        // text's side of the numbers.
        x0 = width() - gap - numbersWidth;
        separatorX = x0 - gap;
    }
    const int y0 = mapFromDoc(QPoint(0, 0)).y();
    int number = 1;
    // The number advances in the loop header, so a block skipped by continue still uses up its
    // number and later ones stay right.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++number) {
        const QTextLayout *layout = block.layout();
        if (!layout) {
            qCritical() << "Text lock layout is Null; line:" << number << "text:" << block.text();
            continue;
        }
        // Taking just the first layout line of a block is what leaves wrapped continuations
        // without a number.
        const QTextLine line = layout->lineAt(0);
        if (!line.isValid()) {
            qCritical() << "Invalid line:" << number << "text:" << block.text();
            continue;
        }
        // The layout's position places the block in the document and line.y() places the line in
        // the block; y0 turns the sum into widget coordinates.
        const QRectF rect(x0, y0 + layout->position().y() + line.y(), gap + numbersWidth, line.height());
        painter->drawText(rect, Qt::AlignRight, QString::number(number));
    }
    painter->setPen(QColor(Qt::gray));
    painter->drawLine(QPointF(separatorX, 0), QPointF(separatorX, height()));
}

} // namespace text_message_widget_impl
