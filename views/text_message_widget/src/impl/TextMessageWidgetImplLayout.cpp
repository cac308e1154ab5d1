/*
 * Computes where the author's picture, name and bubble go for a given width.
 * getLayoutParamsForWidth() picks the compact or wide form and the margins, pictureCell() and
 * labelCell() turn these into outer sizes, and setGeometry(), heightForWidth() and sizeHint() all
 * build on the same values. The height calculation repeats the arrangement of setGeometry(), so a
 * change in one needs the matching change in the other. A part with no cell has zero size in the
 * sums and is placed out of sight.
 */
#include "impl/TextMessageWidgetImplLayout.h"

#include "dpi/DpiInfo.h"
#include "impl/Util.h"
#include "impl/bubble_widget/TextMessageBubble.h"

#include <QDebug>
#include <QFontMetrics>
#include <QWidget>

namespace text_message_widget_impl {

namespace {

// Far away from anything visible: where a part that takes no part is put.
constexpr int OutOfSight = 9999;
// Wide enough for the natural size: never compact, full indent.
constexpr int NaturalWidth = 524287;

// The maximum is applied last, so it wins over a larger minimum: a hint of 50 with minimum 80 and
// maximum 60 gives 60.
QSize boundedHint(const QLayoutItem *item)
{
    return item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
}

} // namespace

// Passing the parent to QLayout installs the layout on it. The three widgets are only wrapped in
// items and not reparented, so they must already be children of that parent.
TextMessageWidgetImplLayout::TextMessageWidgetImplLayout(QWidget *parent, QWidget *userPicture,
                                                         QWidget *creatorLabel, TextMessageBubble *bubble,
                                                         bool isMyMessage)
    : QLayout(parent)
    , m_userPictureItem(new QWidgetItemV2(userPicture))
    , m_creatorLabelItem(new QWidgetItemV2(creatorLabel))
    , m_bubbleItem(new QWidgetItemV2(bubble))
    , m_isMyMessage(isMyMessage)
{
    setContentsMargins(0, 0, 0, 0);
}

TextMessageWidgetImplLayout::~TextMessageWidgetImplLayout()
{
    // The items belong to the layout, the widgets inside them do not; this is what lets
    // updateContent() replace the layout around the same widgets.
    delete m_bubbleItem;
    delete m_creatorLabelItem;
    delete m_userPictureItem;
}

int TextMessageWidgetImplLayout::count() const
{
    return 3;
}

QLayoutItem *TextMessageWidgetImplLayout::itemAt(int index) const
{
    switch (index) {
    case 0:
        return m_userPictureItem;
    case 1:
        return m_creatorLabelItem;
    case 2:
        return m_bubbleItem;
    default:
        return nullptr;
    }
}

int TextMessageWidgetImplLayout::indexOf(const QWidget *widget) const
{
    for (int i = 0; i < 3; ++i) {
        if (widget && itemAt(i)->widget() == widget)
            return i;
    }
    return -1;
}

bool TextMessageWidgetImplLayout::isEmpty() const
{
    return false;
}

Qt::Orientations TextMessageWidgetImplLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

bool TextMessageWidgetImplLayout::hasHeightForWidth() const
{
    return true;
}

int TextMessageWidgetImplLayout::minimumHeightForWidth(int width) const
{
    // The minimum equals the full height for the width, so an outer layout is not told that a
    // message may be squeezed.
    return heightForWidth(width);
}

void TextMessageWidgetImplLayout::addItem(QLayoutItem *item)
{
    qCritical() << "Cannot add items to TextMessageWidgetImplLayout";
    // In Qt a layout takes ownership of an item passed to addItem(), so the refused item is
    // deleted here and not leaked.
    delete item;
}

QLayoutItem *TextMessageWidgetImplLayout::takeAt(int)
{
    qCritical() << "Cannot take items from TextMessageWidgetImplLayout";
    // Null also ends the usual loop that empties a layout by calling takeAt(0) until nothing is
    // returned.
    return nullptr;
}

QSize TextMessageWidgetImplLayout::minimumSize() const
{
    const QSize bubble = m_bubbleItem->minimumSize();
    // One line of the parent's font is added above the bubble's minimum, whether or not the name
    // is shown.
    return QSize(bubble.width(), bubble.height() + QFontMetrics(parentWidget()->font()).height());
}

int TextMessageWidgetImplLayout::compactMaxWidth() const
{
    // The same 300 dip appear in the indent calculation, so the indent starts from 0 just where
    // the compact form ends.
    return DpiInfo(parentWidget()).dipToLogicalX(300);
}

TextMessageWidgetImplLayout::LayoutParams TextMessageWidgetImplLayout::getLayoutParamsForWidth(int width) const
{
    const DpiInfo dpiInfo(parentWidget());
    LayoutParams params;
    params.isCompact = width < compactMaxWidth();
    params.hasCreatorLabel = !m_creatorLabelItem->isEmpty();
    // isEmpty() is false for a hidden picture that retains its size, so the wide form still
    // reserves its column. The compact form has no such column and drops the picture when no name
    // is shown.
    params.hasUserPicture = !m_userPictureItem->isEmpty() && !(params.isCompact && !params.hasCreatorLabel);
    // The indent grows with the spare width up to 30 dip. At one pixel per dip a width of 250
    // gives 0, 310 gives 10 and 400 gives 30.
    const int indent = qBound(0, width - dpiInfo.dipToLogicalX(300), dpiInfo.dipToLogicalX(30));
    const int left = dpiInfo.dipToLogicalX(params.isCompact ? 8 : 10);
    const int top = dpiInfo.dipToLogicalY(params.hasCreatorLabel ? 4 : 1);
    params.margins = QMargins(left, top, dpiInfo.dipToLogicalX(10), dpiInfo.dipToLogicalY(1));
    if (params.hasUserPicture) {
        const int two = dpiInfo.dipToLogicalX(2);
        // In the compact row the picture stands left of the name for both kinds of message, so the
        // gap of 2 is on its right. In the wide form the gap is on the side facing the bubble.
        if (params.isCompact)
            params.userPictureMargins = QMargins(m_isMyMessage ? 0 : dpiInfo.dipToLogicalX(5), 0, two, 0);
        else
            params.userPictureMargins = m_isMyMessage ? QMargins(two, 0, 0, 0) : QMargins(0, 0, two, 0);
    }
    // Shifts the name by the bubble's own margins so that it lines up with the bubble's content: 4
    // outside and 8 inside give 12. In a compact row that starts with the picture of another
    // author there is nothing to line up with.
    if (params.hasCreatorLabel && !(params.isCompact && params.hasUserPicture && !m_isMyMessage)) {
        const auto *bubble = static_cast<const TextMessageBubble *>(m_bubbleItem->widget());
        const QMargins bubbleMargins = bubble->contentsMargins();
        const QMargins layoutMargins = bubble->layout() ? bubble->layout()->contentsMargins() : QMargins();
        if (m_isMyMessage)
            params.creatorLabelMargins = QMargins(0, 0, bubbleMargins.right() + layoutMargins.right(), 0);
        else
            params.creatorLabelMargins = QMargins(bubbleMargins.left() + layoutMargins.left(), 0, 0, 0);
    }
    // The indent lies on the side away from the author: left of one's own messages, right of the
    // others.
    params.leftIndent = m_isMyMessage ? indent : 0;
    params.rightIndent = m_isMyMessage ? 0 : indent;
    params.bubbleTopSpacing =
        params.isCompact && params.hasCreatorLabel && params.hasUserPicture ? dpiInfo.dipToLogicalY(2) : 0;
    params.bubbleBottomSpacing = 0;
    return params;
}

QSize TextMessageWidgetImplLayout::pictureCell(const LayoutParams &params) const
{
    if (!params.hasUserPicture)
        return QSize(0, 0);
    // Taken from the fixed picture size for the form, not from the widget's hint, so the cell is
    // right before the widget has been resized.
    const QSize picture = Util::userPictureSize(DpiInfo(parentWidget()), params.isCompact);
    const QMargins &m = params.userPictureMargins;
    return QSize(picture.width() + m.left() + m.right(), picture.height() + m.top() + m.bottom());
}

QSize TextMessageWidgetImplLayout::labelCell(const LayoutParams &params) const
{
    if (!params.hasCreatorLabel)
        return QSize(0, 0);
    const QSize hint = boundedHint(m_creatorLabelItem);
    const QMargins &m = params.creatorLabelMargins;
    return QSize(hint.width() + m.left() + m.right(), hint.height() + m.top() + m.bottom());
}

void TextMessageWidgetImplLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const LayoutParams params = getLayoutParamsForWidth(rect.width());
    const QSize picture = pictureCell(params);
    const QSize label = labelCell(params);
    const int pw = picture.width();
    const int ph = picture.height();
    const int x0 = rect.left() + params.margins.left();
    const int y0 = rect.top() + params.margins.top();
    // QRect::right() is the last pixel inside, hence the +1 in the widths below. For a rect at 0
    // with width 400 and margins of 10, x0 is 10, x1 is 389 and w is 380.
    const int x1 = rect.right() - params.margins.right();
    const int y1 = rect.bottom() - params.margins.bottom();
    const int w = x1 - x0 + 1;

    QRect labelRect;
    QRect pictureRect;
    int areaLeft = x0;
    int areaRight = x1;
    int areaTop = y0;
    if (params.hasCreatorLabel) {
        // A long name is cut to what the picture leaves; the outer qMax keeps the width from going
        // negative in a very narrow widget.
        const int lw = qMax(0, qMin(label.width(), w - pw));
        const int lh = label.height();
        if (params.isCompact) {
            // The row is as high as its taller part and the other is centred in it: a label of 16
            // beside a picture of 24 starts 4 lower.
            const int row = qMax(lh, ph);
            const int labelTop = y0 + (row - lh) / 2;
            const int pictureTop = y0 + (row - ph) / 2;
            if (m_isMyMessage) {
                labelRect = QRect(x1 - lw + 1, labelTop, lw, lh);
                pictureRect = QRect(labelRect.left() - pw, pictureTop, pw, ph);
            } else {
                pictureRect = QRect(x0, pictureTop, pw, ph);
                labelRect = QRect(x0 + pw, labelTop, lw, lh);
            }
            areaTop = y0 + row;
        } else {
            // In the wide form the name has its own line and the picture starts below it, level
            // with the bubble's area, which gives up the picture's column.
            if (m_isMyMessage) {
                labelRect = QRect(x1 - pw - lw + 1, y0, lw, lh);
                pictureRect = QRect(x1 - pw + 1, y0 + lh, pw, ph);
                areaRight = x1 - pw;
            } else {
                labelRect = QRect(x0 + pw, y0, lw, lh);
                pictureRect = QRect(x0, y0 + lh, pw, ph);
                areaLeft = x0 + pw;
            }
            areaTop = y0 + lh;
        }
    } else if (!params.isCompact && params.hasUserPicture) {
        // No name, but a picture column: the bubble's area is narrowed exactly as under a name, so
        // both kinds of message share one edge.
        if (m_isMyMessage) {
            pictureRect = QRect(x1 - pw + 1, y0, pw, ph);
            areaRight = x1 - pw;
        } else {
            pictureRect = QRect(x0, y0, pw, ph);
            areaLeft = x0 + pw;
        }
    }
    // The edges are held at one less than the start, which in QRect terms is an empty area and not
    // an inverted one.
    QRect area(QPoint(areaLeft, areaTop), QPoint(qMax(areaRight, areaLeft - 1), qMax(y1, areaTop - 1)));
    // A bubble that needs less than the area is kept at its natural width on the author's side.
    // With a hint of 200, an indent of 30 and an area from 10 to 389, need is 230; one's own
    // message then starts at 160, and the indent moves the bubble to 190, leaving exactly 200.
    const int need = boundedHint(m_bubbleItem).width() + params.leftIndent + params.rightIndent;
    if (need < area.width()) {
        if (m_isMyMessage)
            area.setLeft(area.right() - need + 1);
        else
            area.setWidth(need);
    }
    m_bubbleItem->setGeometry(area.adjusted(params.leftIndent, params.bubbleTopSpacing, -params.rightIndent,
                                            -params.bubbleBottomSpacing));

    const QSize labelHint = boundedHint(m_creatorLabelItem);
    if (params.hasCreatorLabel)
        m_creatorLabelItem->setGeometry(labelRect.marginsRemoved(params.creatorLabelMargins));
    else
        m_creatorLabelItem->setGeometry(QRect(QPoint(-OutOfSight, -OutOfSight), labelHint));
    // The layout moves a part without a cell away and does not hide it, since visibility is set by
    // updateContent().
    if (params.hasUserPicture)
        m_userPictureItem->setGeometry(pictureRect.marginsRemoved(params.userPictureMargins));
    else
        m_userPictureItem->setGeometry(QRect(QPoint(-OutOfSight, -OutOfSight),
                                             Util::userPictureSize(DpiInfo(parentWidget()), params.isCompact)));
}

int TextMessageWidgetImplLayout::heightForWidth(int width) const
{
    const LayoutParams params = getLayoutParamsForWidth(width);
    const QSize picture = pictureCell(params);
    int labelHeight = 0;
    if (params.hasCreatorLabel) {
        labelHeight = qBound(m_creatorLabelItem->minimumSize().height(), m_creatorLabelItem->sizeHint().height(),
                             m_creatorLabelItem->maximumSize().height())
            + params.creatorLabelMargins.top() + params.creatorLabelMargins.bottom();
    }
    const int available = width - params.margins.left() - params.margins.right() - params.leftIndent
        - params.rightIndent;
    int height = 0;
    // The compact form stacks the row and the bubble over the full width: label 16, picture 24,
    // spacing 2 and bubble 60 make 86 before the outer margins.
    if (params.isCompact) {
        height = qMax(picture.height(), labelHeight) + params.bubbleTopSpacing
            + m_bubbleItem->heightForWidth(available) + params.bubbleBottomSpacing;
    } else {
        // The picture's column is taken off before asking the bubble, since a narrower bubble may
        // wrap into more lines. Label 16, picture 30 and bubble 60 make 76, as picture and bubble
        // stand side by side.
        const int bubble = m_bubbleItem->heightForWidth(available - picture.width());
        height = labelHeight
            + qMax(bubble + params.bubbleTopSpacing + params.bubbleBottomSpacing, picture.height());
    }
    return height + params.margins.top() + params.margins.bottom();
}

QSize TextMessageWidgetImplLayout::sizeHint() const
{
    // With this width the wide form and the full indent apply, so the hint does not depend on the
    // current size. A label of 90, a bubble of 200 with indent 30, a picture cell of 32 and
    // margins of 20 give a width of 282.
    const LayoutParams params = getLayoutParamsForWidth(NaturalWidth);
    const QSize picture = pictureCell(params);
    const QSize label = labelCell(params);
    const QSize bubble = boundedHint(m_bubbleItem);
    const int width = qMax(label.width(), bubble.width() + params.leftIndent + params.rightIndent) + picture.width()
        + params.margins.left() + params.margins.right();
    const int height = qMax(picture.height(), bubble.height() + params.bubbleTopSpacing + params.bubbleBottomSpacing)
        + label.height() + params.margins.top() + params.margins.bottom();
    return QSize(width, height);
}

} // namespace text_message_widget_impl
