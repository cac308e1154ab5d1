/*
 * Gives a text document its line spacing and tab width, and sets the cursor shape as the mouse
 * moves over it. The two settings live in the widget and are written into the document: before the
 * base class takes a new one, and again when a setting or the font changes. After each such change
 * to an installed document the measurements are dropped before the new geometry is asked for.
 */
#include "impl/bubble_widget/TextDocumentWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace text_message_widget_impl {

namespace {

bool startsWithImage(const QTextBlock &block)
{
    // Images are object replacement characters: a block without one needs no cursor,
    // whose step over the first character would analyse the whole block's text.
    if (!block.text().contains(QChar(QChar::ObjectReplacementCharacter)))
        return false;
    // A cursor's charFormat() describes the character before it, so the cursor steps over the
    // first character to read that one's format. An image further on in the block does not count.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::NextCharacter);
    return block.length() > 1 && cursor.charFormat().objectType() == QTextFormat::ImageObject;
}

} // namespace

TextDocumentWidget::TextDocumentWidget(QWidget *parent)
    : GenericTextDocumentWidget(parent)
{
    // Mouse moves must arrive with no button pressed, as they decide the cursor shape.
    setAttribute(Qt::WA_MouseTracking);
    setGlyphsCacheEnabled(true);
    updateTabDistance();
    updateLineSpacing();
}

void TextDocumentWidget::setLineSpacingPercent(int percent)
{
    // A percent of 300 becomes 250, and 80 becomes 100; the setter compares after bounding, so a
    // repeated out-of-range value changes nothing.
    const int bounded = qBound(100, percent, 250);
    if (bounded == m_lineSpacingPercent)
        return;
    m_lineSpacingPercent = bounded;
    updateLineSpacing();
}

void TextDocumentWidget::setSpacesCountInTab(int count)
{
    const int bounded = qMax(1, count);
    if (bounded == m_spacesCountInTab)
        return;
    m_spacesCountInTab = bounded;
    updateTabDistance();
}

void TextDocumentWidget::applyLineSpacing(QTextDocument *document) const
{
    QTextBlockFormat single;
    // Blocks that start with an image keep single height: proportional spacing would scale with
    // the image, adding 100 units under a 200 high picture at 150 %.
    single.setLineHeight(1.0, QTextBlockFormat::SingleHeight);
    QTextBlockFormat proportional;
    proportional.setLineHeight(m_lineSpacingPercent, QTextBlockFormat::ProportionalHeight);
    // Merged into each run of neighbouring blocks of one kind at once: the blocks keep
    // their other properties, as when each is set alone, without an edit per block.
    QTextCursor cursor(document);
    // One edit block makes the document report a single change for all the merges below.
    cursor.beginEditBlock();
    QTextBlock block = document->begin();
    bool isImage = block.isValid() && startsWithImage(block);
    while (block.isValid()) {
        QTextBlock last = block;
        QTextBlock next = block.next();
        bool isNextImage = false;
        // Extends the run while the kind stays the same. Text, text, image, text gives three
        // merges. The kind of the block that ends the run is carried over, so no block is tested
        // twice.
        while (next.isValid() && (isNextImage = startsWithImage(next)) == isImage) {
            last = next;
            next = next.next();
        }
        cursor.setPosition(block.position());
        // A block format applies to each block the selection touches, so reaching the start of the
        // last block is enough.
        cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
        cursor.mergeBlockFormat(isImage ? single : proportional);
        block = next;
        isImage = isNextImage;
    }
    cursor.endEditBlock();
}

void TextDocumentWidget::applyTabDistance(QTextDocument *document) const
{
    QTextOption option = document->defaultTextOption();
    // The distance is a width, not a count: 4 spaces of 5 units each give 20. It comes from the
    // document's default font, which must be set before this runs.
    option.setTabStopDistance(m_spacesCountInTab * QFontMetrics(document->defaultFont()).horizontalAdvance(QLatin1Char(' ')));
    document->setDefaultTextOption(option);
}

void TextDocumentWidget::updateLineSpacing()
{
    if (!document())
        return;
    applyLineSpacing(document());
    invalidateMeasurements();
    updateGeometry();
    update();
}

void TextDocumentWidget::updateTabDistance()
{
    if (!document())
        return;
    applyTabDistance(document());
    invalidateMeasurements();
    updateGeometry();
    update();
}

void TextDocumentWidget::setDocument(QTextDocument *document)
{
    if (document && document != this->document()) {
        // Formatted before the widget takes it, with its layout off: the widget switches
        // the layout on when it installs the document, so that it is laid out once.
        const QSignalBlocker documentBlocker(document);
        document->setLayoutEnabled(false);
        document->setDefaultFont(font());
        applyTabDistance(document);
        applyLineSpacing(document);
    }
    {
        // The widget's signals are held back while the base class works, so listeners hear one
        // documentChanged(), after the document is fully in place. It is emitted for a null or
        // unchanged document too.
        const QSignalBlocker blocker(this);
        GenericTextDocumentWidget::setDocument(document);
    }
    emit documentChanged();
}

QRect TextDocumentWidget::lastLineGeometry() const
{
    QTextDocument *doc = document();
    if (!doc)
        return QRect();
    const QPoint origin = mapFromDoc(QPoint(0, 0));
    if (doc->isEmpty())
        return QRect(origin, QSize(0, QFontMetrics(doc->defaultFont()).height()));
    const Measurement &measurement = measurementAtOwnWidth();
    if (!measurement.hasLastLine)
        return QRect(0, 0, width(), height());
    return measurement.lastLine.translated(origin);
}

void TextDocumentWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Left unaccepted so that the parent sees the move as well.
    event->ignore();
    const int position = posForCoord(event->position().toPoint(), Qt::ExactHit);
    if (position < 0) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    QTextCursor cursor(document());
    // The cursor is put behind the character under the mouse, whose format is wanted: for
    // character 0 it stands at 1. The bound keeps it inside the text.
    cursor.setPosition(qMin(position + 1, characterCount()));
    const QTextCharFormat format = cursor.charFormat();
    const bool isTarget = format.isAnchor()
        || (format.isImageFormat() && !format.toImageFormat().name().isEmpty());
    setCursor(isTarget ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TextDocumentWidget::enterEvent(QEnterEvent *)
{
}

void TextDocumentWidget::leaveEvent(QEvent *)
{
    // Without this the pointing hand would remain set after the mouse left from a link.
    setCursor(Qt::ArrowCursor);
}

void TextDocumentWidget::changeEvent(QEvent *event)
{
    GenericTextDocumentWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The tab distance was measured from a font, so it is computed again once the base class
        // has handled the change.
        updateTabDistance();
        updateLineSpacing();
    }
}

} // namespace text_message_widget_impl
