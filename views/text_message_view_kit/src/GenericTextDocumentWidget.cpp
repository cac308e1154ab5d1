/*
 * Shows a QTextDocument in a widget and answers questions about its size, positions and selection.
 * Layout is lazy: installing a document or resizing only records what is due, and measuring,
 * painting or hit testing lays the text out. Measuring may leave the document at a foreign width;
 * m_isTextWidthPending and m_textWidthBeforeMeasuring let applyPendingTextWidth() put the right
 * one back before positions are used. Sizes are kept in m_measurements and the drawing in
 * m_paintCache: a change of content or font must drop both, a change of colour or selection only
 * the drawing.
 */
#include "GenericTextDocumentWidget.h"

#include "RemoteRichTextDocument.h"
#include "impl/MarkdownContent.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace text_message_view_kit {

namespace {

int ceilToInt(qreal value)
{
    // Rounding down would leave a line short of its own width: 180.4 becomes 181.
    return int(std::ceil(value));
}

// Wider than any line a message has, well inside the range of Qt's text coordinates.
constexpr qreal UnwrappedProbeWidth = 1 << 22;

// Widgets up to this size keep their drawing: two megabytes each.
constexpr qint64 MaxPaintCachePixels = 512 * 1024;

// Text drawn on transparency loses subpixel antialiasing: where the screen's text has it,
// drawings are not kept. Looked at once, on a glyph drawn on an opaque image.
bool isSubpixelAntialiasing()
{
    static const bool isSubpixel = [] {
        QFont font;
        font.setPixelSize(24);
        QImage probe(48, 32, QImage::Format_RGB32);
        probe.fill(Qt::white);
        QPainter painter(&probe);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(4, 26), QStringLiteral("W/"));
        painter.end();
        for (int y = 0; y < probe.height(); ++y) {
            for (int x = 0; x < probe.width(); ++x) {
                const QRgb pixel = probe.pixel(x, y);
                // Black on white with plain antialiasing gives greys, whose three channels are
                // equal. One pixel with unequal channels shows that the glyph edges are coloured.
                if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                    return true;
            }
        }
        return false;
    }();
    return isSubpixel;
}

// A table without widths of its own, left-aligned in the text's flow, with no frames in
// its cells: its columns take the widths of their content wherever that fits.
bool isContentWidthTable(const QTextFrame *frame)
{
    // The cast gives null for a frame that is no table, and such a frame does not qualify.
    const auto *table = qobject_cast<const QTextTable *>(frame);
    if (!table || !frame->childFrames().isEmpty())
        return false;
    const QTextTableFormat format = table->format();
    // The absolute flag is masked out so that an absolute left counts as left; 0 means that no
    // horizontal alignment was set.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    // The list is empty when the table has no column constraints; all_of then holds, so such a
    // table qualifies.
    const QList<QTextLength> columns = format.columnWidthConstraints();
    return format.width().type() == QTextLength::VariableLength && format.position() == QTextFrameFormat::InFlow
        && (alignment == 0 || alignment == Qt::AlignLeft)
        && std::all_of(columns.begin(), columns.end(),
                       [](const QTextLength &length) { return length.type() == QTextLength::VariableLength; });
}

} // namespace

GenericTextDocumentWidget::GenericTextDocumentWidget(QWidget *parent)
    : QWidget(parent)
    , m_linksColor(QGuiApplication::palette().color(QPalette::Current, QPalette::Link))
{
    // Gives the widget a default document from the start, because the setters and queries use
    // m_document without checking it.
    installDocument(nullptr);
}

GenericTextDocumentWidget::~GenericTextDocumentWidget()
{
    tryDeleteDoc();
}

void GenericTextDocumentWidget::setDocument(QTextDocument *document)
{
    // Installing the shown document again must stop here, since tryDeleteDoc() would delete it
    // first if the widget owns it. Null passes on purpose and brings a new default document.
    if (document && document == m_document)
        return;
    tryDeleteDoc();
    installDocument(document);
}

// Expects that the previous document has already been released by tryDeleteDoc() or forgotten by
// createDefDoc(); it does not disconnect or delete anything itself.
void GenericTextDocumentWidget::installDocument(QTextDocument *document)
{
    if (!document)
        document = new RemoteRichTextDocument(this);
    m_document = document;
    // A saved width belongs to the document that went before.
    m_isTextWidthPending = false;
    invalidateMeasurements();
    // Off before the font and the width are set, so that neither of them causes a layout.
    m_document->setLayoutEnabled(false);
    m_document->documentLayout()->setPaintDevice(this);
    m_document->setDefaultFont(font());
    // Before the widget has been given a size, its contents rectangle is only a default, so the
    // document keeps its own width.
    if (testAttribute(Qt::WA_Resized))
        m_document->setTextWidth(getDocumentTextWidth());
    // Runs before the connections below are made, so marking the contents dirty here does not call
    // back into this widget.
    updateTextBlockLayoutsCacheOption();
    // Switched on when the document is first measured, painted or asked about positions,
    // so that it is laid out at the width it is needed at, and not at all when it is
    // replaced before (the default document of a new widget).
    m_isLayoutDeferred = true;
    connectDocumentLayout();
    connect(m_document, &QTextDocument::contentsChange, this, &GenericTextDocumentWidget::invalidateMeasurements,
            Qt::UniqueConnection);
    connect(m_document, &QTextDocument::contentsChanged, this, &GenericTextDocumentWidget::onDocumentContentChanged,
            Qt::UniqueConnection);
    connect(m_document, &QObject::destroyed, this, &GenericTextDocumentWidget::createDefDoc, Qt::UniqueConnection);
    connect(m_document, &QTextDocument::documentLayoutChanged, this,
            &GenericTextDocumentWidget::connectDocumentLayout, Qt::UniqueConnection);
    // A cursor is bound to its document, so the old one and the extra selections cannot be carried
    // over.
    m_textCursor = QTextCursor(m_document);
    m_extraSelections.clear();
    updateGeometry();
    repaintContent();
    emit documentChanged();
}

// Releases the shown document. Only a document whose parent is this widget is deleted; any other
// stays with its owner.
void GenericTextDocumentWidget::tryDeleteDoc()
{
    if (!m_document)
        return;
    QTextDocument *document = m_document;
    m_document = nullptr;
    disconnect(document->documentLayout(), nullptr, this, nullptr);
    // Must come before the delete: otherwise the destroyed signal would reach createDefDoc() and
    // install a new document in the middle of a replacement or of the widget's destructor.
    disconnect(document, nullptr, this, nullptr);
    m_textCursor = QTextCursor();
    m_extraSelections.clear();
    if (document->parent() == this)
        delete document;
}

void GenericTextDocumentWidget::createDefDoc()
{
    // The owner deleted the shown document: forget it without touching it.
    if (sender() != m_document)
        return;
    // The signal comes from the QObject destructor, when the QTextDocument part is already gone.
    // That is why tryDeleteDoc(), which asks the document for its layout, is not used here.
    m_document = nullptr;
    m_textCursor = QTextCursor();
    m_extraSelections.clear();
    installDocument(nullptr);
}

// Also the slot for documentLayoutChanged, so a layout that replaces another is connected too.
// Unique connections keep a repeated call for the same layout from running the slots twice.
void GenericTextDocumentWidget::connectDocumentLayout()
{
    if (!m_document)
        return;
    QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    connect(layout, &QAbstractTextDocumentLayout::updateBlock, this, &GenericTextDocumentWidget::onBlockUpdate,
            Qt::UniqueConnection);
    connect(layout, &QAbstractTextDocumentLayout::update, this, &GenericTextDocumentWidget::updateLayoutRect,
            Qt::UniqueConnection);
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &GenericTextDocumentWidget::onDocumentSizeChanged, Qt::UniqueConnection);
}

void GenericTextDocumentWidget::onDocumentSizeChanged()
{
    // Measurements block the layout's signals: this is a change of the content's size.
    invalidateMeasurements();
}

// Drops what was derived from the content: all sizes, the verdict on width independence and the
// drawing. The document's width and the pending flag stay, as they are not results of measuring.
void GenericTextDocumentWidget::invalidateMeasurements()
{
    for (Measurement &measurement : m_measurements)
        measurement.isValid = false;
    m_widthIndependence = WidthIndependence::Unknown;
    invalidatePaintCache();
}

void GenericTextDocumentWidget::invalidatePaintCache()
{
    m_paintCache = QImage();
}

void GenericTextDocumentWidget::repaintContent()
{
    // Without this, update() would only paint the old image again.
    invalidatePaintCache();
    update();
}

void GenericTextDocumentWidget::markTextWidthPending()
{
    invalidatePaintCache();
    // When a width is already pending, the saved one must survive: the document may stand at a
    // measuring width by now, which is not worth returning to.
    if (!m_document || m_isTextWidthPending)
        return;
    m_textWidthBeforeMeasuring = m_document->textWidth();
    m_isTextWidthPending = true;
}

// Lays the document out for a measurement and remembers the width to return to. Only the first of
// several measurements saves it: from 300, measuring at -1 and then at 200 still leaves 300 saved.
void GenericTextDocumentWidget::setTextWidthQuietly(qreal textWidth) const
{
    // An equal width is enough only if the layout has been switched on; a deferred one still has
    // to run.
    if (m_document->textWidth() == textWidth && !m_isLayoutDeferred)
        return;
    if (!m_isTextWidthPending && m_document->textWidth() != textWidth) {
        m_textWidthBeforeMeasuring = m_document->textWidth();
        m_isTextWidthPending = true;
    }
    layOutAt(textWidth);
}

// Signals of the document and its layout are blocked for the duration. Otherwise the size change
// would arrive in onDocumentSizeChanged() and wipe the measurements that this layout is made for.
void GenericTextDocumentWidget::layOutAt(qreal textWidth) const
{
    const QSignalBlocker documentBlocker(m_document);
    const QSignalBlocker layoutBlocker(m_document->documentLayout());
    // With the layout still off the width is only recorded: one layout at that width.
    if (m_document->textWidth() != textWidth)
        m_document->setTextWidth(textWidth);
    if (m_isLayoutDeferred) {
        m_isLayoutDeferred = false;
        m_document->setLayoutEnabled(true);
    }
}

// Brings the document to the width it is shown at; to be called before anything that reads
// positions or draws. After sizeHint() has measured a 300 wide widget unwrapped, for example, this
// returns the text to 300.
void GenericTextDocumentWidget::applyPendingTextWidth() const
{
    if (!m_document || (!m_isTextWidthPending && !m_isLayoutDeferred))
        return;
    qreal textWidth = m_document->textWidth();
    // A widget with a size uses its current contents width, which covers any number of resizes
    // since; one without a size gets back the width saved before measuring. With nothing pending,
    // the current width stays and only the deferred layout is run.
    if (m_isTextWidthPending)
        textWidth = testAttribute(Qt::WA_Resized) ? qreal(getDocumentTextWidth()) : m_textWidthBeforeMeasuring;
    // Cleared before the comparison, because the last measurement may have been at the right width
    // already and then no layout is needed.
    m_isTextWidthPending = false;
    if (m_document->textWidth() == textWidth && !m_isLayoutDeferred)
        return;
    layOutAt(textWidth);
}

void GenericTextDocumentWidget::afterContentSet()
{
    // The text was replaced, so a selection in the old text has no meaning; the new cursor stands
    // at the start.
    m_textCursor = QTextCursor(m_document);
    repaintContent();
}

void GenericTextDocumentWidget::setText(const QString &text)
{
    m_document->setPlainText(text);
    afterContentSet();
}

void GenericTextDocumentWidget::setHtml(const QString &html)
{
    m_document->setHtml(html);
    afterContentSet();
}

void GenericTextDocumentWidget::setMarkdown(const QString &markdown)
{
    text_message_view_kit_impl::setMarkdown(m_document, markdown);
    afterContentSet();
}

void GenericTextDocumentWidget::clear()
{
    m_document->clear();
    afterContentSet();
}

bool GenericTextDocumentWidget::isEmpty() const
{
    return m_document->isEmpty();
}

int GenericTextDocumentWidget::characterCount() const
{
    // Qt counts the closing paragraph separator too, even in an empty document, which thus has 1
    // character there and 0 here.
    return m_document->characterCount() - 1;
}

QString GenericTextDocumentWidget::plainText() const
{
    return m_document->toPlainText();
}

void GenericTextDocumentWidget::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    // The colour is not written into the document: drawContent() puts it into the palette, so no
    // new layout is needed. An invalid colour leaves the palette's own text colour in force.
    m_textColor = color;
    repaintContent();
}

// Link colours are part of the character formats, so the document itself has to be changed. Only
// anchors that still have the previous link colour are recoloured; an anchor with a colour of its
// own keeps it.
void GenericTextDocumentWidget::setLinksColor(const QColor &color)
{
    if (color == m_linksColor)
        return;
    // Collected first and changed afterwards, since merging a format can split or join the
    // fragments that the loop is walking over.
    QList<std::pair<int, int>> ranges;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isAnchor()
                && fragment.charFormat().foreground().color() == m_linksColor)
                ranges.append({fragment.position(), fragment.position() + fragment.length()});
        }
    }
    QTextCharFormat format;
    format.setForeground(color);
    for (const auto &[start, end] : std::as_const(ranges)) {
        QTextCursor cursor(m_document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    // Set only now, because the search above compares against the old colour.
    m_linksColor = color;
    repaintContent();
}

void GenericTextDocumentWidget::setGlyphsCacheEnabled(bool enabled)
{
    if (enabled == m_glyphsCacheEnabled)
        return;
    m_glyphsCacheEnabled = enabled;
    updateTextBlockLayoutsCacheOption();
}

void GenericTextDocumentWidget::updateTextBlockLayoutsCacheOption()
{
    // The option is a flag of each block's layout, read when the block is next laid out:
    // only blocks whose flag differs are set, and the document is laid out again only
    // when one was.
    bool isChanged = false;
    // This also runs after each change of content, as blocks added by an edit come with layouts
    // that have not been given the flag yet.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        if (!layout || layout->cacheEnabled() == m_glyphsCacheEnabled)
            continue;
        layout->setCacheEnabled(m_glyphsCacheEnabled);
        isChanged = true;
    }
    if (isChanged)
        m_document->markContentsDirty(0, m_document->characterCount());
}

QPoint GenericTextDocumentWidget::mapToDoc(const QPoint &point) const
{
    // Document coordinates begin at the top left of the contents rectangle: with margins of 10,
    // the widget's point (10, 10) is (0, 0) in the document.
    return point - contentsRect().topLeft();
}

QPoint GenericTextDocumentWidget::mapFromDoc(const QPoint &point) const
{
    return point + contentsRect().topLeft();
}

int GenericTextDocumentWidget::getDocumentTextWidth() const
{
    return contentsRect().width();
}

// The position in the document at a widget point. An exact hit gives -1 where there is no text, a
// fuzzy one the nearest position; callers check for a negative result.
int GenericTextDocumentWidget::posForCoord(const QPoint &point, Qt::HitTestAccuracy accuracy) const
{
    applyPendingTextWidth();
    return m_document->documentLayout()->hitTest(mapToDoc(point), accuracy);
}

QPoint GenericTextDocumentWidget::coordForPos(int position) const
{
    applyPendingTextWidth();
    // The largest valid position is that of the closing separator, so in a text of 5 characters a
    // position of 99 becomes 5 and a negative one 0.
    const int position2 = qBound(0, position, m_document->characterCount() - 1);
    const QTextBlock block = m_document->findBlock(position2);
    const QRectF blockRect = m_document->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    const int inBlock = position2 - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    // A block without a laid out line has no cursor position, so its top left corner stands in.
    if (!line.isValid())
        return mapFromDoc(blockRect.topLeft().toPoint());
    const qreal x = std::floor(line.cursorToX(inBlock, QTextLine::Leading)) + line.x() + blockRect.x();
    const qreal y = line.y() + blockRect.y();
    return mapFromDoc(QPoint(qRound(x), qRound(y)));
}

QString GenericTextDocumentWidget::anchorAtCoord(const QPoint &point) const
{
    applyPendingTextWidth();
    return m_document->documentLayout()->anchorAt(mapToDoc(point));
}

QUrl GenericTextDocumentWidget::imageUrlAtCoord(const QPoint &point) const
{
    const int position = posForCoord(point, Qt::ExactHit);
    // An image stands in the text as one object replacement character. The exact hit above keeps
    // points beside the image from counting as on it.
    if (position < 0 || m_document->characterAt(position) != QChar(QChar::ObjectReplacementCharacter))
        return QUrl();
    QTextCursor cursor(m_document);
    // A cursor reports the format of the character before it, so it has to stand behind the image.
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    // Other inline objects use the same replacement character, so the format decides.
    if (!format.isImageFormat())
        return QUrl();
    const QString name = format.toImageFormat().name();
    return name.isEmpty() ? QUrl() : QUrl(name);
}

bool GenericTextDocumentWidget::hasSelection() const
{
    return m_textCursor.hasSelection();
}

QString GenericTextDocumentWidget::selection() const
{
    if (!m_textCursor.hasSelection())
        return QString();
    return m_textCursor.selection().toPlainText();
}

// Selects a range clamped to the text; a negative length means up to the end. With 10 characters,
// select(8, 5) takes the last 2, and select(20, 3) starts at 10 with nothing left and so clears
// the selection.
void GenericTextDocumentWidget::select(int start, int length)
{
    const int count = characterCount();
    const int from = qBound(0, start, count);
    const int selected = length < 0 ? count - from : qMin(length, count - from);
    m_textCursor.setPosition(from);
    if (selected > 0)
        m_textCursor.setPosition(from + selected, QTextCursor::KeepAnchor);
    else
        m_textCursor.clearSelection();
    repaintContent();
}

void GenericTextDocumentWidget::select(const QPoint &from, const QPoint &to)
{
    const int anchor = posForCoord(from, Qt::FuzzyHit);
    const int position = posForCoord(to, Qt::FuzzyHit);
    if (anchor < 0 || position < 0) {
        clearSelection();
        return;
    }
    // The anchor stays at the first point even when the second lies before it in the text, so a
    // selection made backwards keeps its direction.
    m_textCursor.setPosition(anchor);
    m_textCursor.setPosition(position, QTextCursor::KeepAnchor);
    repaintContent();
}

void GenericTextDocumentWidget::select(const QPoint &from, int direction)
{
    const int anchor = posForCoord(from, Qt::FuzzyHit);
    if (anchor < 0) {
        clearSelection();
        return;
    }
    m_textCursor.setPosition(anchor);
    // A negative direction selects back to the start of the document; zero and positive ones
    // select to its end.
    m_textCursor.movePosition(direction < 0 ? QTextCursor::Start : QTextCursor::End, QTextCursor::KeepAnchor);
    repaintContent();
}

void GenericTextDocumentWidget::selectWordAt(const QPoint &point)
{
    // The fuzzy hit finds a position for points outside as well, so without the check a point
    // beside the widget would select the nearest word.
    const int position = rect().contains(point) ? posForCoord(point, Qt::FuzzyHit) : -1;
    if (position < 0) {
        clearSelection();
        return;
    }
    m_textCursor.setPosition(position);
    m_textCursor.select(QTextCursor::WordUnderCursor);
    repaintContent();
}

void GenericTextDocumentWidget::selectAll()
{
    m_textCursor.select(QTextCursor::Document);
    repaintContent();
}

void GenericTextDocumentWidget::clearSelection()
{
    m_textCursor.clearSelection();
    repaintContent();
}

void GenericTextDocumentWidget::setTextCursor(const QTextCursor &cursor)
{
    // Positions of another document's cursor mean nothing here, so such a cursor is ignored and
    // the current selection stays.
    if (cursor.isNull() || cursor.document() != m_document)
        return;
    m_textCursor = cursor;
    repaintContent();
}

void GenericTextDocumentWidget::setExtraSelections(const QList<ExtraSelection> &selections)
{
    m_extraSelections = selections;
    repaintContent();
}

// Tells whether the lines stay in place at any width that does not wrap them, which lets measure()
// reuse one layout for many widths. The verdict is kept until invalidateMeasurements() resets it
// to Unknown.
bool GenericTextDocumentWidget::isLaidOutAlikeAtEveryWidth() const
{
    if (m_widthIndependence != WidthIndependence::Unknown)
        return m_widthIndependence == WidthIndependence::Independent;
    // Left-aligned left-to-right blocks without objects, and tables as wide as their
    // content in the flow of the text: their lines stand where they stand at any width at
    // which none of them has to wrap.
    // A cell of such a table is as wide at every such width, whatever its alignment.
    const QList<QTextFrame *> frames = m_document->rootFrame()->childFrames();
    // True without any frames, so a document without tables is judged by its blocks alone. One
    // frame that does not qualify settles the verdict, and the block loop is then skipped.
    bool isIndependent = std::all_of(frames.begin(), frames.end(), isContentWidthTable);
    // Blocks inside a table are excused from the alignment rule only; their direction and their
    // objects still count.
    const auto isInTable = [&frames](const QTextBlock &block) {
        return std::any_of(frames.begin(), frames.end(), [&block](const QTextFrame *frame) {
            return block.position() >= frame->firstPosition() && block.position() <= frame->lastPosition();
        });
    };
    for (QTextBlock block = m_document->begin(); isIndependent && block.isValid(); block = block.next()) {
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
        isIndependent = (alignment == Qt::AlignLeft || isInTable(block)) && block.textDirection() == Qt::LeftToRight
            && !block.text().contains(QChar(QChar::ObjectReplacementCharacter));
    }
    m_widthIndependence = isIndependent ? WidthIndependence::Independent : WidthIndependence::Dependent;
    return isIndependent;
}

// Fills the slots in turn, so a new measurement replaces the one stored longest ago. The returned
// reference points into a slot and is good only until that slot is filled again, so use it at once
// or copy it.
const GenericTextDocumentWidget::Measurement &GenericTextDocumentWidget::storeMeasurement(const Measurement &measurement) const
{
    Measurement &stored = m_measurements[m_nextMeasurement];
    m_nextMeasurement = (m_nextMeasurement + 1) % MeasurementCount;
    stored = measurement;
    return stored;
}

// Finds the cheapest way to a measurement: one stored for the same width, one derived from an
// unwrapped layout, one probed at a huge width, and only then a layout at the width asked for. A
// width of -1 means unwrapped, as in QTextDocument.
const GenericTextDocumentWidget::Measurement &GenericTextDocumentWidget::measure(qreal textWidth) const
{
    for (const Measurement &measurement : m_measurements) {
        if (measurement.isValid && measurement.textWidth == textWidth)
            return measurement;
    }
    // A layout in which no line wrapped is the layout at every width that fits its
    // widest line, the unwrapped one included.
    if (isLaidOutAlikeAtEveryWidth()) {
        // With an unwrapped layout whose widest line is 180.4, a request for 181 or more is
        // answered from it, while 180 might wrap that line and goes on to a real layout.
        for (const Measurement &measurement : m_measurements) {
            if (measurement.isValid && measurement.isUnwrapped
                && (textWidth == -1 || textWidth >= std::ceil(measurement.idealWidth))) {
                // A copy, because the source stays valid for its own width and its slot may be the
                // very one that is filled next.
                Measurement derived = measurement;
                derived.textWidth = textWidth;
                return storeMeasurement(derived);
            }
        }
    }
    // Unwrapped, Qt's layout measures colour glyphs again (an emoji message costs twice a
    // wrapped layout); where lines do not depend on the width, one at a width too large to
    // wrap them gives the same lines, unless a line is wider still.
    if (textWidth == -1 && isLaidOutAlikeAtEveryWidth()) {
        Measurement measurement = measureLaidOutAt(UnwrappedProbeWidth);
        // If a line is wider than even the probe, the result is discarded and the text is laid out
        // unwrapped after all.
        if (measurement.isUnwrapped) {
            measurement.textWidth = -1;
            // The size was taken at the probe width, so its width is replaced by that of the
            // widest line; the height holds as it is.
            measurement.size.setWidth(measurement.idealWidth);
            return storeMeasurement(measurement);
        }
    }
    return storeMeasurement(measureLaidOutAt(textWidth));
}

// Lays the document out and reads its figures. The document is left at this width, so whoever
// needs positions afterwards has to go through applyPendingTextWidth().
GenericTextDocumentWidget::Measurement GenericTextDocumentWidget::measureLaidOutAt(qreal textWidth) const
{
    setTextWidthQuietly(textWidth);
    Measurement measurement;
    measurement.textWidth = textWidth;
    measurement.size = m_document->size();
    measurement.idealWidth = m_document->idealWidth();
    measurement.lineCount = 0;
    // Stays true for -1, where there is no width to wrap at. Otherwise one block with too many
    // lines makes it false for good: with two line separators, 3 lines are unwrapped and 4 are
    // not. A block without any line counts as wrapped too.
    measurement.isUnwrapped = true;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const int lines = layout ? layout->lineCount() : 0;
        // Capped at 2, so the value only tells none, one and several apart.
        measurement.lineCount = qMin(2, measurement.lineCount + lines);
        // Lines of a block end at its line separators unless it wrapped. Each separator
        // ends a line: a block of one line holds none, and its text is not looked at.
        if (textWidth != -1 && measurement.isUnwrapped)
            measurement.isUnwrapped = lines == 1 || lines == 1 + block.text().count(QChar(QChar::LineSeparator));
    }
    const QTextLayout *last = m_document->lastBlock().layout();
    measurement.hasLastLine = last && last->lineCount() > 0;
    // The line's rectangle is relative to its block's layout and is moved by the layout's position
    // into document coordinates. hasLastLine tells a missing line from one with an empty
    // rectangle.
    measurement.lastLine = measurement.hasLastLine
        ? last->lineAt(last->lineCount() - 1).naturalTextRect().toRect().translated(last->position().toPoint())
        : QRect();
    measurement.isValid = true;
    return measurement;
}

// Picks the width by the same rule as applyPendingTextWidth(), but without bringing the document
// back to it. While a width is pending, the document's own textWidth() may be left over from a
// measurement.
const GenericTextDocumentWidget::Measurement &GenericTextDocumentWidget::measurementAtOwnWidth() const
{
    if (!m_isTextWidthPending)
        return measure(m_document->textWidth());
    return measure(testAttribute(Qt::WA_Resized) ? qreal(getDocumentTextWidth()) : m_textWidthBeforeMeasuring);
}

QSize GenericTextDocumentWidget::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSize marginsSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const Measurement &measured = measure(-1);
    // Rounding the width up also spares a layout: a widest line of 180.4 gives a hint of 181 plus
    // margins, and heightForWidth() at that width can be answered from this measurement if the
    // text is width independent.
    return marginsSize + QSize(ceilToInt(measured.idealWidth), ceilToInt(measured.size.height()));
}

int GenericTextDocumentWidget::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int textWidth = width - margins.left() - margins.right();
    const int verticalMargins = margins.top() + margins.bottom();
    // Too narrow for any text. The value must not reach measure(): a width of 15 with side margins
    // of 8 each leaves -1, which would be taken as unwrapped.
    if (textWidth <= 0)
        return verticalMargins;
    return verticalMargins + ceilToInt(measure(textWidth).size.height());
}

bool GenericTextDocumentWidget::hasHeightForWidth() const
{
    return true;
}

bool GenericTextDocumentWidget::event(QEvent *event)
{
    // A hidden widget keeps no drawing.
    if (event->type() == QEvent::Hide)
        invalidatePaintCache();
    return QWidget::event(event);
}

void GenericTextDocumentWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (paintFromCache(&painter))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(m_document->defaultFont());
    // Without a kept image only the exposed part is drawn; drawContent() reads this clip and hands
    // it to the layout, which matters for long texts.
    painter.setClipRect(event->rect());
    drawContent(&painter);
}

// Paints the whole widget from a kept image, drawing that image first if needed. Returns false
// when no image may be kept or can be made, and the caller then draws directly.
bool GenericTextDocumentWidget::paintFromCache(QPainter *painter) const
{
    const qreal ratio = devicePixelRatioF();
    // In device pixels, rounded up so that the edge is covered: a width of 101 at a ratio of 1.5
    // needs 152.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    // The product is 64 bit so that a very tall widget cannot overflow it. A widget of 600 by 800
    // has 480000 pixels and is kept at a ratio of 1, but not at 2, where it has 1920000. A painter
    // that scales or rotates would resample the image, so it gets a direct drawing.
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > MaxPaintCachePixels
        || painter->deviceTransform().type() > QTransform::TxTranslate || isSubpixelAntialiasing()) {
        m_paintCache = QImage();
        return false;
    }
    const QPalette::ColorGroup group = palette().currentColorGroup();
    // Only size, ratio and colour group are compared. Changes of text, selection or colour are not
    // noticed here: they have to call invalidatePaintCache(), whose null image has an empty size
    // and so never equals the size needed.
    if (m_paintCache.size() != pixels || m_paintCache.devicePixelRatio() != ratio || m_paintCacheGroup != group) {
        QImage cache(pixels, QImage::Format_ARGB32_Premultiplied);
        if (cache.isNull())
            return false;
        // From here on the image is painted in the widget's coordinates, not in device pixels.
        cache.setDevicePixelRatio(ratio);
        // Fonts resolve against the widget's resolution, as when drawn on it.
        cache.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        // An inch is 0.0254 metres, so 96 DPI becomes 3780 dots per metre.
        cache.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        cache.fill(Qt::transparent);
        QPainter cachePainter(&cache);
        cachePainter.setRenderHint(QPainter::Antialiasing);
        cachePainter.setRenderHint(QPainter::SmoothPixmapTransform);
        cachePainter.setFont(m_document->defaultFont());
        drawContent(&cachePainter);
        cachePainter.end();
        m_paintCache = cache;
        m_paintCacheGroup = group;
    }
    painter->drawImage(QPointF(0, 0), m_paintCache);
    return true;
}

// Draws text and selections for both the direct and the kept drawing. The painter is expected in
// widget coordinates; the translation below moves it to the document's.
void GenericTextDocumentWidget::drawContent(QPainter *painter) const
{
    applyPendingTextWidth();
    QAbstractTextDocumentLayout::PaintContext context;
    // No text cursor is drawn.
    context.cursorPosition = -1;
    context.palette = palette();
    if (m_textColor.isValid()) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            context.palette.setColor(group, QPalette::Text, m_textColor);
    }
    // The painter of the kept image has no clip, so its rectangle is empty and the context stays
    // without one: the whole document is drawn.
    const QRectF clip = painter->clipBoundingRect();
    if (clip.width() > 0 && clip.height() > 0)
        context.clip = clip.translated(mapToDoc(QPoint(0, 0)));
    for (const ExtraSelection &extra : m_extraSelections)
        context.selections.append({extra.cursor, extra.format});
    // Added after the extra selections, so it is applied later where both cover the same text. Its
    // colours come from the active group in any state, so the highlight looks the same in an
    // inactive window.
    if (m_textCursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = m_textCursor;
        selection.format.setBackground(context.palette.brush(QPalette::Active, QPalette::Highlight));
        selection.format.setForeground(context.palette.brush(QPalette::Active, QPalette::HighlightedText));
        context.selections.append(selection);
    }
    painter->save();
    painter->translate(mapFromDoc(QPoint(0, 0)));
    m_document->documentLayout()->draw(painter, context);
    painter->restore();
}

void GenericTextDocumentWidget::resizeEvent(QResizeEvent *event)
{
    // Laid out at the new width when it is next painted or asked: layouts that try
    // several sizes before they settle lay the text out only at the width it keeps.
    markTextWidthPending();
    repaintContent();
    QWidget::resizeEvent(event);
}

void GenericTextDocumentWidget::changeEvent(QEvent *event)
{
    // A palette change thus replaces a link colour that was set by a caller. setLinksColor()
    // returns early when the colour is the same, so the document is not touched for nothing.
    if (event->type() == QEvent::PaletteChange)
        setLinksColor(palette().color(QPalette::Current, QPalette::Link));
    else if (event->type() == QEvent::FontChange) {
        m_document->setDefaultFont(font());
        // Sizes measured with the old font no longer hold.
        invalidateMeasurements();
    }
    repaintContent();
    QWidget::changeEvent(event);
}

void GenericTextDocumentWidget::onBlockUpdate(const QTextBlock &block)
{
    repaintDocumentRect(m_document->documentLayout()->blockBoundingRect(block));
}

void GenericTextDocumentWidget::updateLayoutRect(const QRectF &rect)
{
    repaintDocumentRect(rect);
}

void GenericTextDocumentWidget::repaintDocumentRect(const QRectF &rect)
{
    // Capped before the conversion: the layout asks for "everything" with a huge rectangle.
    const QRectF moved = rect.translated(mapFromDoc(QPoint(0, 0)));
    const QRectF capped(moved.topLeft(), QSizeF(qMin<qreal>(moved.width(), width()), qMin<qreal>(moved.height(), height())));
    // Only the given rectangle is repainted, but the kept image is dropped whole, since it is
    // never patched in parts.
    invalidatePaintCache();
    update(capped.toRect());
}

// Qt sends contentsChange before contentsChanged, so the old measurements are already gone when
// updateGeometry() makes the parent's layout ask for sizes again.
void GenericTextDocumentWidget::onDocumentContentChanged()
{
    updateTextBlockLayoutsCacheOption();
    updateGeometry();
    repaintContent();
}

} // namespace text_message_view_kit
