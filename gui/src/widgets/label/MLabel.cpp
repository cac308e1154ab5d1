/*
 * Lays out, measures and paints a text label on top of QTextLayout. Setters that affect the text's
 * shape call invalidateLayout, which drops the cached measurements and asks for new geometry and a
 * repaint; the real layout is then rebuilt lazily by ensureTextLayouted when painting or counting
 * lines. Size queries never touch that layout: they measure with a temporary one, because they ask
 * about other widths than the current one. Colours are worked out at paint time, so a colour or
 * palette change needs only update(). TitleLabel builds on this with an accent colour and a larger
 * font.
 */
#include "widgets/label/MLabel.h"

#include "color/HslFilter.h"
#include "palette/MPalette.h"
#include "typography/EmojiUtil.h"
#include "typography/FontUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/label/impl/MLabelTextLayouter.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QResizeEvent>

#include <cmath>

namespace {

int lineHeightOf(const QFont &font, const QPaintDevice *device)
{
    // Rounded up, so that a fractional font height is not cut off.
    return static_cast<int>(std::ceil(QFontMetricsF(font, device).height()));
}

} // namespace

MLabel::MLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    init(text);
}

MLabel::MLabel(QWidget *parent)
    : QWidget(parent)
{
    init(QString());
}

MLabel::~MLabel() = default;

void MLabel::init(const QString &text)
{
    m_layout = std::make_unique<QTextLayout>(text, font(), this);
    rebuildEmojiFormats();
    // A repaint is enough, because adjustedTextColor reads the palette afresh each time.
    connect(MPalette::instance(this), &MPalette::changed, this, qOverload<>(&QWidget::update));
}

void MLabel::rebuildEmojiFormats()
{
    m_emojiFormats = EmojiUtil::createFormatRanges(m_layout.get());
}

QString MLabel::text() const
{
    return m_layout->text();
}

void MLabel::setText(const QString &text)
{
    if (text == m_layout->text())
        return;
    m_layout->setText(text);
    // Must follow the layout's setText, since the ranges are computed from the layout and the old
    // ones refer to the old text.
    rebuildEmojiFormats();
    invalidateLayout();
    emit textChanged();
}

void MLabel::clear()
{
    setText(QString());
}

void MLabel::setTextColor(const QColor &textColor)
{
    if (textColor == m_textColor)
        return;
    // An invalid colour hands the choice back to the palette.
    m_textColor = textColor;
    update();
}

void MLabel::setTextContrastLevel(int level)
{
    // Shows only on a label that is not clickable and has no text colour of its own.
    m_contrastLevel = level;
    update();
}

void MLabel::setClickable(bool clickable)
{
    if (clickable == isClickable())
        return;
    if (clickable) {
        // The watcher's existence is the clickable state itself. Hover and press changes only
        // repaint, as they alter the colour and not the layout.
        m_clickWatcher = new MouseClickWatcher(this);
        m_clickWatcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
        connect(m_clickWatcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this,
                qOverload<>(&QWidget::update));
        connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this,
                qOverload<>(&QWidget::update));
        connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &MLabel::clicked);
    } else {
        // Deleting the watcher also drops its connections. The pointer must be cleared, because
        // isClickable() and the painting code test it.
        delete m_clickWatcher;
        m_clickWatcher = nullptr;
    }
    update();
}

void MLabel::setMaxTextLinesCount(int count)
{
    if (count == m_maxLines)
        return;
    m_maxLines = count;
    invalidateLayout();
}

void MLabel::setMultilineTextEnabled(bool enabled)
{
    if (enabled == m_multiline)
        return;
    m_multiline = enabled;
    invalidateLayout();
}

void MLabel::setWordWrapEnabled(bool enabled)
{
    if (enabled == m_wordWrap)
        return;
    m_wordWrap = enabled;
    invalidateLayout();
}

void MLabel::setTextElidingEnabled(bool enabled)
{
    if (enabled == m_eliding)
        return;
    // Changes the minimum size as well: an eliding label may shrink to the width of the dots.
    m_eliding = enabled;
    invalidateLayout();
}

void MLabel::setTextHighlights(const QList<TextHighlight> &highlights)
{
    m_highlightFormats.clear();
    for (const TextHighlight &h : highlights) {
        QTextLayout::FormatRange range;
        range.start = h.textStart();
        range.length = h.textLength();
        // Only the background is set, so a highlighted range brings no font or text colour of its
        // own.
        range.format.setBackground(QBrush(h.textBackgroundColor(), Qt::SolidPattern));
        m_highlightFormats.append(range);
    }
    // Highlights become part of the layout's formats and are not passed at draw time, so a repaint
    // alone would not show them.
    invalidateLayout();
}

void MLabel::setTextHighlight(int start, int length)
{
    TextHighlight h;
    h.setTextStart(start);
    h.setTextLength(length);
    h.setTextBackgroundColor(MPalette::instance(this)->highlightSearch(true));
    setTextHighlights({h});
}

void MLabel::setTextHighlight(const QString &text, Qt::CaseSensitivity sensitivity)
{
    // Only the first match is marked: searching "beta" in "Alpha beta" gives start 6, length 4.
    const int index = this->text().indexOf(text, 0, sensitivity);
    // No match replaces the earlier highlights with one zero-length range, so textHighlights()
    // then returns one entry and not an empty list.
    if (index < 0)
        setTextHighlight(0, 0);
    else
        setTextHighlight(index, text.size());
}

QList<TextHighlight> MLabel::textHighlights() const
{
    QList<TextHighlight> result;
    for (const QTextLayout::FormatRange &range : m_highlightFormats) {
        TextHighlight h;
        h.setTextStart(range.start);
        h.setTextLength(range.length);
        h.setTextBackgroundColor(range.format.background().color());
        result.append(h);
    }
    return result;
}

int MLabel::layoutLineCount() const
{
    ensureTextLayouted();
    return m_layout->lineCount();
}

QList<QTextLayout::FormatRange> MLabel::unifiedFormats() const
{
    return m_emojiFormats + m_highlightFormats;
}

void MLabel::invalidateLayout()
{
    m_laidOut = false;
    m_sizeHint = QSize(-1, -1);
    m_minimumSizeHint = QSize(-1, -1);
    m_heightForWidth.fill(QSize(-1, -1));
    // The width of the dots depends on the font, and this method also serves font changes.
    m_elisionWidth = 0;
    updateGeometry();
    update();
}

void MLabel::ensureTextLayouted() const
{
    if (m_laidOut)
        return;
    // Uses the current content width, which is why resizeEvent marks a wrapped layout as stale.
    mlabel_impl::MLabelTextLayouter(m_layout.get(), m_multiline, m_wordWrap, m_maxLines, contentsRect().width(),
                                    unifiedFormats())
        .layout();
    m_laidOut = true;
}

int MLabel::elisionHorizontalAdvance() const
{
    // Zero means not measured yet.
    if (m_elisionWidth == 0)
        m_elisionWidth = static_cast<int>(std::ceil(QFontMetricsF(font(), this).horizontalAdvance(QStringLiteral("..."))));
    return m_elisionWidth;
}

QSize MLabel::sizeHint() const
{
    if (m_sizeHint.width() >= 0 && m_sizeHint.height() >= 0)
        return m_sizeHint;
    const QMargins m = contentsMargins();
    if (text().isEmpty()) {
        // An empty label still reserves one line, so a form does not jump when text arrives.
        m_sizeHint = QSize(m.left() + m.right(), lineHeightOf(font(), this) + m.top() + m.bottom());
        return m_sizeHint;
    }
    QTextLayout probe(text(), font(), const_cast<MLabel *>(this));
    // Word wrap is off here whatever the setting: the preferred width is that of the unwrapped
    // text.
    mlabel_impl::MLabelTextLayouter(&probe, m_multiline, false, m_maxLines, 0, unifiedFormats()).layout();
    const QRectF bounds = probe.boundingRect();
    // Rounded up, so that a text 80.2 wide gets 81 and not a pixel too few.
    m_sizeHint = QSize(static_cast<int>(std::ceil(bounds.width())) + m.left() + m.right(),
                       static_cast<int>(std::ceil(bounds.height())) + m.top() + m.bottom());
    return m_sizeHint;
}

QSize MLabel::minimumSizeHint() const
{
    if (m_minimumSizeHint.width() >= 0 && m_minimumSizeHint.height() >= 0)
        return m_minimumSizeHint;
    const QMargins m = contentsMargins();
    int width = 0;
    int height = lineHeightOf(font(), this);
    if (text().isEmpty()) {
        // The cases are tried in order, so eliding wins over word wrap. The height in these cases
        // is a single line.
        width = 0;
    } else if (m_eliding) {
        width = elisionHorizontalAdvance();
    } else if (m_wordWrap) {
        static const QRegularExpression separators(QStringLiteral("\\s|\\W"));
        const QFontMetricsF metrics(font(), this);
        // The widest single word sets the limit: "user-friendly label" is measured as "user",
        // "friendly" and "label".
        for (const QString &word : text().split(separators, Qt::SkipEmptyParts))
            width = std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(word))));
    } else {
        // The unwrapped text, as measured for the size hint.
        m_minimumSizeHint = MLabel::sizeHint();
        return m_minimumSizeHint;
    }
    m_minimumSizeHint = QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
    return m_minimumSizeHint;
}

bool MLabel::hasHeightForWidth() const
{
    // Without wrapping the height does not depend on the width, so layouts need not ask for it.
    return m_wordWrap;
}

int MLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int lineHeight = lineHeightOf(font(), this);
    if (text().isEmpty())
        return lineHeight + m.top() + m.bottom();
    for (const QSize &pair : m_heightForWidth) {
        // Unused slots hold -1 and are skipped. The key is the full widget width, margins
        // included.
        if (pair.width() >= 0 && pair.height() >= 0 && pair.width() == width)
            return pair.height();
    }
    QTextLayout probe(text(), font(), const_cast<MLabel *>(this));
    // The margins come off the width before measuring and are added to the height afterwards; a
    // width smaller than the margins counts as 0.
    mlabel_impl::MLabelTextLayouter(&probe, m_multiline, m_wordWrap, m_maxLines,
                                    std::max(0, width - m.left() - m.right()), unifiedFormats())
        .layout();
    const int height =
        std::max(static_cast<int>(std::ceil(probe.boundingRect().height())), lineHeight) + m.top() + m.bottom();
    // Keeps the three latest measurements, newest first: after 200, 300, 250 and 400 the slots
    // hold 400, 250 and 300. The shift must run from the back, or one entry would overwrite the
    // others.
    m_heightForWidth[2] = m_heightForWidth[1];
    m_heightForWidth[1] = m_heightForWidth[0];
    m_heightForWidth[0] = QSize(width, height);
    return height;
}

QColor MLabel::adjustedTextColor() const
{
    const MPalette *palette = MPalette::instance(this);
    QColor color = m_textColor;
    // A colour set by the caller wins; otherwise a clickable label looks like a link.
    if (!color.isValid())
        color = isClickable() ? palette->link() : palette->text(m_contrastLevel);
    // The check also guards the watcher pointer, which is null on a label that is not clickable.
    if (isClickable())
        color = palette->highlightClickable(color, isEnabled(), m_clickWatcher->isMouseOverTarget(),
                                            m_clickWatcher->isLeftMouseButtonPressed());
    if (!isEnabled()) {
        HslFilter(0, -100, 0, QColor()).apply(&color);
        // Replaces the colour's own alpha with 96 of 255, about 38% opaque.
        color.setAlpha(96);
    }
    return color;
}

void MLabel::paintEvent(QPaintEvent *event)
{
    ensureTextLayouted();
    QPainter painter(this);
    QRegion clip = event->region();
    painter.setClipRegion(clip);
    painter.setPen(adjustedTextColor());
    const QRect contents = contentsRect();
    if (m_eliding) {
        const int w = contents.width();
        for (int i = 0; i < m_layout->lineCount(); ++i) {
            const QTextLine line = m_layout->lineAt(i);
            if (line.naturalTextWidth() <= w)
                continue;
            // Finds the character under the point where the dots must start at the latest. With
            // 100 pixels and dots 12 wide that point is 88; if the character there begins at 84,
            // the dots start at 84 and end at 96.
            const int cursor = line.xToCursor(std::max(w - elisionHorizontalAdvance(), 0), QTextLine::CursorOnCharacter);
            const double x0 = contents.left() + line.cursorToX(cursor);
            const double y0 = contents.top() + line.y();
            // The area from the dots to the right is taken out of the clip, so that the text drawn
            // later does not run through them. The painter still has the earlier clip at this
            // point, so the dots themselves are drawn.
            clip -= QRect(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), w,
                          static_cast<int>(std::ceil(line.height())));
            painter.drawText(QPointF(x0, y0 + line.ascent()), QStringLiteral("..."));
        }
    }
    // Must come after the dots and before the text, which is drawn in full and cut only by this
    // clip.
    painter.setClipRegion(clip);
    m_layout->draw(&painter, contents.topLeft(), {}, contents);
}

void MLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_wordWrap && event->size().width() != event->oldSize().width()) {
        // Only the line breaks are stale. The cached hints do not depend on the current width, and
        // invalidateLayout would request new geometry in the middle of a resize.
        m_laidOut = false;
        update();
    }
}

bool MLabel::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The layout holds its own copy of the font, so it must be updated before the emoji ranges
        // and measurements are renewed.
        m_layout->setFont(font());
        rebuildEmojiFormats();
        invalidateLayout();
        setMinimumHeight(lineHeightOf(font(), this));
    }
    return QWidget::event(event);
}

TitleLabel::TitleLabel(int titleLevel, const QString &text, QWidget *parent)
    : MLabel(text, parent)
{
    MPalette *palette = MPalette::instance(this);
    // The accent colour is stored as an explicit text colour, so the base class's repaint would
    // keep showing the old one after a palette change. This also replaces a colour the caller has
    // set in the meantime.
    connect(palette, &MPalette::changed, this, [this, palette] { setTextColor(palette->accentText()); });
    setTextColor(palette->accentText());
    setTitleLevel(titleLevel);
    setTextElidingEnabled(true);
}

TitleLabel::TitleLabel(const QString &text, QWidget *parent)
    : TitleLabel(0, text, parent)
{
}

TitleLabel::TitleLabel(QWidget *parent)
    : TitleLabel(0, QString(), parent)
{
}

TitleLabel::TitleLabel(int titleLevel, QWidget *parent)
    : TitleLabel(titleLevel, QString(), parent)
{
}

void TitleLabel::setTitleLevel(int level)
{
    level = std::max(0, level);
    // Level 0 is the largest heading with 4 steps; levels 1, 2 and 3 get 3, 2 and 1. Negative
    // levels count as 0 and levels above 3 as 3.
    FontUtil::stepFontSize(4 - std::min(level, 3), this);
}
