#pragma once

#include <QColor>
#include <QList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QUrl>
#include <QWidget>

class QTextBlock;
class QTextDocument;

namespace text_message_view_kit {

// A light read-only view of a document: lays it out to its width (height for width),
// paints it with a selection and extra selections, and answers hit tests and selection
// requests. No caret, scrolling, mouse or keyboard handling of its own: owners drive it.
// A document whose parent is the widget is deleted with it; any other stays its owner's.
class GenericTextDocumentWidget : public QWidget
{
    Q_OBJECT

public:
    struct ExtraSelection
    {
        QTextCursor cursor;
        QTextCharFormat format;
    };

    explicit GenericTextDocumentWidget(QWidget *parent = nullptr);
    ~GenericTextDocumentWidget() override;

    QTextDocument *document() const { return m_document; }
    // Null installs a new empty document of the widget's own.
    virtual void setDocument(QTextDocument *document);

    void setText(const QString &text);
    void setHtml(const QString &html);
    void setMarkdown(const QString &markdown);
    void clear();
    bool isEmpty() const;
    // Without the final block break.
    int characterCount() const;
    QString plainText() const;

    const QColor &textColor() const { return m_textColor; }
    // Invalid: the palette's text colour.
    void setTextColor(const QColor &color);
    const QColor &linksColor() const { return m_linksColor; }
    // Recolours the links that carry the current links colour.
    void setLinksColor(const QColor &color);
    void setGlyphsCacheEnabled(bool enabled);
    bool isGlyphsCacheEnabled() const { return m_glyphsCacheEnabled; }

    virtual QPoint mapToDoc(const QPoint &point) const;
    virtual QPoint mapFromDoc(const QPoint &point) const;
    virtual int getDocumentTextWidth() const;
    // -1 when nothing is hit.
    int posForCoord(const QPoint &point, Qt::HitTestAccuracy accuracy) const;
    // The top of the line at the leading edge of the position's character.
    QPoint coordForPos(int position) const;
    QString anchorAtCoord(const QPoint &point) const;
    QUrl imageUrlAtCoord(const QPoint &point) const;

    bool hasSelection() const;
    // A null string without a selection.
    QString selection() const;
    const QTextCursor &textCursor() const { return m_textCursor; }
    // A negative length selects to the end.
    void select(int start, int length);
    void select(const QPoint &from, const QPoint &to);
    // Towards the start for a negative direction, else towards the end.
    void select(const QPoint &from, int direction);
    void selectWordAt(const QPoint &point);
    void selectAll();
    void clearSelection();
    void setTextCursor(const QTextCursor &cursor);
    void setExtraSelections(const QList<ExtraSelection> &selections);
    const QList<ExtraSelection> &extraSelections() const { return m_extraSelections; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

    // The document is laid out at the widget's text width when it is painted or asked
    // about positions; measurements at other widths leave it where they were taken, and
    // a resize only marks it, so that a width is laid out once however often it is asked.
    void applyPendingTextWidth() const;

    // The document laid out at one text width (-1: unwrapped).
    struct Measurement
    {
        qreal textWidth = 0;
        QSizeF size;
        qreal idealWidth = 0;
        // Lines of all blocks, counted up to 2.
        int lineCount = 0;
        // The last line of the last block in document coordinates, when it has one.
        bool hasLastLine = false;
        QRect lastLine;
        // No line wrapped: every line ends at a block end or a line separator.
        bool isUnwrapped = false;
        bool isValid = false;
    };
    // At the text width the widget shows the document at; laid out there only when this
    // width was not measured since the content last changed.
    const Measurement &measurementAtOwnWidth() const;

signals:
    void documentChanged();

protected:
    virtual void drawContent(QPainter *painter) const;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    // After a change the document does not report (a font, a text option, a resource):
    // forgets the sizes measured so far, and the drawing kept of them.
    void invalidateMeasurements();
    // What drawContent draws changed: the next paint draws it anew. Every change this
    // class knows of calls it; subclasses call it for state of their own that they draw.
    void invalidatePaintCache();
    // The text width that getDocumentTextWidth gives may have changed.
    void markTextWidthPending();

    QTextDocument *m_document = nullptr;
    QTextCursor m_textCursor;
    QList<ExtraSelection> m_extraSelections;
    QColor m_textColor;
    QColor m_linksColor;
    bool m_glyphsCacheEnabled = false;

private slots:
    void onBlockUpdate(const QTextBlock &block);
    void updateLayoutRect(const QRectF &rect);
    void onDocumentContentChanged();
    void createDefDoc();
    void connectDocumentLayout();

private:
    static constexpr int MeasurementCount = 4;
    enum class WidthIndependence { Unknown, Independent, Dependent };

    void installDocument(QTextDocument *document);
    void tryDeleteDoc();
    void updateTextBlockLayoutsCacheOption();
    // The document's size and ideal width at a text width, laid out with the signals of
    // the document and its layout blocked, and remembered until the content changes.
    const Measurement &measure(qreal textWidth) const;
    Measurement measureLaidOutAt(qreal textWidth) const;
    const Measurement &storeMeasurement(const Measurement &measurement) const;
    // Whether the document's lines are the same at every width at which none wraps.
    bool isLaidOutAlikeAtEveryWidth() const;
    // Lays the document out at a text width without telling anybody.
    void setTextWidthQuietly(qreal textWidth) const;
    void layOutAt(qreal textWidth) const;
    void repaintDocumentRect(const QRectF &rect);
    // Invalidates the kept drawing and schedules a paint.
    void repaintContent();
    // Paints from the drawing kept of drawContent, made first when there is none; false
    // when this paint cannot use one (too large, scaled, or subpixel-antialiased text).
    bool paintFromCache(QPainter *painter) const;
    void afterContentSet();
    void onDocumentSizeChanged();

    // drawContent's drawing over transparency at the widget's size: a list scrolling by
    // paints the same messages many times.
    mutable QImage m_paintCache;
    mutable QPalette::ColorGroup m_paintCacheGroup = QPalette::Active;
    mutable Measurement m_measurements[MeasurementCount];
    mutable int m_nextMeasurement = 0;
    mutable WidthIndependence m_widthIndependence = WidthIndependence::Unknown;
    // The document is laid out at another width than the widget's own.
    mutable bool m_isTextWidthPending = false;
    // The installed document's layout is not switched on yet.
    mutable bool m_isLayoutDeferred = false;
    // Its width before the first measurement that moved it, for a widget never resized.
    mutable qreal m_textWidthBeforeMeasuring = -1;
};

} // namespace text_message_view_kit
