/*
 * Builds a reaction picker whose cells are layout items rather than widgets, so hit testing, hover
 * tracking and painting are done by the picker itself. The constructor lays out the collapsed row,
 * and the expand button swaps that layout for the grid and animates the size. Painting begins when
 * eventFilter catches the content widget's paint event; a cell without an image then requests a
 * render, and onImageReady repaints it when the result comes back. A click reorders the static
 * recent list, which is read again when a layout is next built. m_itemsByEmoticon points into the
 * current layout, so it is emptied before that layout is deleted.
 */
#include "impl/message_actions/ReactToTextMessageActionWidget.h"

#include "impl/Util.h"
#include "impl/message_actions/EmoticonLayoutItem.h"
#include "impl/message_actions/ExpandButtonStyle.h"
#include "impl/message_actions/ExpandedLayout.h"

#include "Emoticon.h"
#include "EmoticonCategory.h"
#include "EmoticonList.h"
#include "EmoticonRenderer.h"
#include "Model.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/layout/HorizontalFlowLayout.h"
#include "palette/MPalette.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "typography/FontUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <QCursor>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPromise>
#include <QScreen>
#include <QScrollBar>
#include <QThreadPool>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

namespace text_message_widget_impl {

// An empty list doubles as the "not filled yet" state that the constructor tests. The emoticons
// are borrowed pointers and are not deleted here.
QList<const Emoticon *> ReactToTextMessageActionWidget::m_recentReactions;

namespace {

// A cell is a square of 40 dip with 6 dip of padding on each side, which leaves 40 - 2 * 6 = 28
// dip for the image.
constexpr int CellDip = 40;
constexpr int CellPaddingDip = 6;
constexpr int PopupMarginDip = 20;
constexpr int CollapsedMaxColumns = 5;
constexpr int ExpandedMaxColumns = 10;
// Limits the preferred height of the grid, while MaxRows limits the widget's maximum height. Rows
// beyond the final height are reached by scrolling.
constexpr int ExpandedMaxRows = 6;
constexpr int MaxRows = 12;
constexpr int WidthAnimationMs = 300;
constexpr int HeightAnimationMs = 400;

// Separated by semicolons, in display order. The 18 entries match MaxRecentReactions, so one more
// entry at the end would not be taken.
const char *const FixedRecentReactions = "👍;👎;😆;😢;❤;🔥;🤦;🤬;😱;😈;🤢;🤑;💩;👌;✌;🤟;⚡;💥";

// Every cell under a layout, in layout order.
void collectCells(QLayout *layout, QList<EmoticonLayoutItem *> *cells)
{
    // The content widget may have no layout, which simply yields no cells.
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item)
            continue;
        // Nested layouts are descended into depth first, which keeps the order seen on screen. The
        // cast drops headings and the expand button, which sit in the layouts as plain widget
        // items.
        if (QLayout *inner = item->layout())
            collectCells(inner, cells);
        else if (auto *cell = dynamic_cast<EmoticonLayoutItem *>(item))
            cells->append(cell);
    }
}

} // namespace

// The needs pointer is kept and used again when the row is expanded, so the object has to outlive
// the picker.
ReactToTextMessageActionWidget::ReactToTextMessageActionWidget(TextMessageWidgetNeeds *needs, QWidget *parent)
    : MScrollArea(new QWidget(), parent)
    , m_needs(needs)
{
    QWidget *content = widget();
    // The content draws its cells and nothing between them, so it must not claim to be opaque: the
    // base colour filled in by paintEvent has to show through.
    content->setAttribute(Qt::WA_OpaquePaintEvent, false);
    content->setAutoFillBackground(false);
    // Removing the filter first keeps a single registration even if the base class has already
    // installed it for its content widget.
    content->removeEventFilter(this);
    content->installEventFilter(this);
    viewport()->setAutoFillBackground(false);

    m_expandButton = new MButton(Glyphs::doubleArrowDown(), content);
    m_expandButton->setStyle(new ExpandButtonStyle(this));
    connect(m_expandButton, &MButton::clicked, this, &ReactToTextMessageActionWidget::onExpandBtnClicked);

    m_clickWatcher = new MouseClickWatcher(content);
    m_clickWatcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            &ReactToTextMessageActionWidget::onClicked);
    connect(m_clickWatcher, &MouseClickWatcher::mousePositionChanged, this,
            &ReactToTextMessageActionWidget::onMousePositionChanged);

    // Later pickers find the list filled and keep the order left by earlier clicks.
    if (m_recentReactions.isEmpty())
        fillRecentReactions();

    const QRect screen = availableScreenGeometry();
    const QMargins m = widgetMargins();
    const QSize c = cellSize();
    // The smaller of twelve rows and 60 % of the screen height wins. With cells of 40, twelve rows
    // need 480 plus margins, so a screen 700 high limits the picker to 420.
    setMaximumHeight(std::min(m.top() + m.bottom() + MaxRows * c.height(), 6 * screen.height() / 10));
    setMinimumHeight(m.top() + m.bottom() + c.height());
    setMinimumWidth(m.left() + m.right() + 2 * c.width());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Needs the expand button and the recent list, so both are set up above.
    layoutCollapsed();

    auto *permission = new SetTextMessageUserReactionPermissionWatcher(
        m_needs->textMessageId(), Util::model(m_needs)->myUserId(), Util::engine(m_needs), this);
    // The watcher signals changes, not its initial state, so the lambda is also called once
    // directly. The watcher is a child of the picker, which keeps the captured pointer valid.
    const auto follow = [this, permission] { setVisible(permission->permission().isGranted()); };
    connect(permission, &PermissionWatcher::changed, this, follow);
    follow();
}

ReactToTextMessageActionWidget::~ReactToTextMessageActionWidget()
{
    // Deleted while the members used by its slots still exist. If the content widget has already
    // taken the watcher with it, the QPointer is null and the delete does nothing.
    delete m_clickWatcher.data();
    m_itemsByEmoticon.clear();
}

// Characters the emoticon list does not know are skipped, so the result can be shorter than the
// fixed list. It appends, so the list is expected to be empty on entry.
void ReactToTextMessageActionWidget::fillRecentReactions()
{
    const EmoticonList *list = EmoticonList::instance();
    const QStringList parts = QString::fromUtf8(FixedRecentReactions).split(u';', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (m_recentReactions.size() >= MaxRecentReactions)
            break;
        if (const Emoticon *emoticon = list->emoticonByUnicodeCharacter(part))
            m_recentReactions.append(emoticon);
    }
}

// Removing before prepending keeps the list free of duplicates: choosing c in [a, b, c] gives [c,
// a, b]. A new emoticon in a full list pushes out the last one. Cells already laid out keep their
// places.
void ReactToTextMessageActionWidget::moveToFrontOfRecent(const Emoticon *emoticon)
{
    m_recentReactions.removeAll(emoticon);
    m_recentReactions.prepend(emoticon);
    if (m_recentReactions.size() > MaxRecentReactions)
        m_recentReactions.resize(MaxRecentReactions);
}

QRect ReactToTextMessageActionWidget::availableScreenGeometry() const
{
    QScreen *s = screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    // Without a screen the width is 0, which columnsFor turns into a single column.
    return s ? s->availableGeometry() : QRect();
}

QSize ReactToTextMessageActionWidget::cellSize() const
{
    return DpiInfo(this).dipToLogical(QSize(CellDip, CellDip));
}

QMargins ReactToTextMessageActionWidget::widgetMargins() const
{
    return DpiInfo(this).dipToLogicalMargins(6, 6, 10, 6);
}

// Uses at most three quarters of the screen width. With cells of 40, a width of 1920 gives 1440 /
// 40 = 36, cut to 5 or 10, while a width of 240 gives 180 / 40 = 4 in both modes. A cell width of
// 0 yields one column instead of a division by zero.
int ReactToTextMessageActionWidget::columnsFor(int screenWidth, int cellWidth, bool expanded)
{
    const int columns = cellWidth > 0 ? std::max(1, (3 * screenWidth / 4) / cellWidth) : 1;
    return std::min(columns, expanded ? ExpandedMaxColumns : CollapsedMaxColumns);
}

QSize ReactToTextMessageActionWidget::widgetSizeHint() const
{
    const QSize c = cellSize();
    const QMargins m = widgetMargins();
    const int columns = columnsFor(availableScreenGeometry().width(), c.width(), m_expanded);
    if (!m_expanded) {
        const int width = columns * c.width() + m.left() + m.right() + m_expandButton->sizeHint().width();
        return QSize(width, m.top() + c.height() + m.bottom());
    }
    const int width = columns * c.width() + m.left() + m.right();
    // The height is held between one row and ExpandedMaxRows rows, whatever the layout asks for.
    const int height = std::clamp(heightForWidth(width), m.top() + c.height() + m.bottom(),
                                  m.top() + ExpandedMaxRows * c.height() + m.bottom());
    return QSize(width, height);
}

QSize ReactToTextMessageActionWidget::sizeHint() const
{
    return widgetSizeHint();
}

QList<EmoticonLayoutItem *> ReactToTextMessageActionWidget::cells() const
{
    QList<EmoticonLayoutItem *> result;
    collectCells(widget()->layout(), &result);
    return result;
}

// The layout owns the item and the hash merely refers to it. One emoticon can have several cells,
// for example among the recent ones and in its category, hence a list per emoticon.
EmoticonLayoutItem *ReactToTextMessageActionWidget::addCell(const Emoticon *emoticon, QLayout *layout)
{
    auto *item = new EmoticonLayoutItem(emoticon, widget());
    m_itemsByEmoticon[emoticon].append(item);
    layout->addItem(item);
    return item;
}

void ReactToTextMessageActionWidget::layoutCollapsed()
{
    QWidget *content = widget();
    // Deleting the layout destroys its cells, so the pointers to them go first. The old layout
    // must be gone before the new one is created, because Qt refuses a second layout on a widget.
    // The expand button survives, since a layout does not own its widgets.
    m_itemsByEmoticon.clear();
    delete content->layout();
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(widgetMargins());
    row->setSpacing(0);

    const QMargins margins = row->contentsMargins();
    // Reverses the collapsed branch of widgetSizeHint: taking margins and button off the hint
    // leaves the columns, so 5 columns of 40 give 200 / 40 = 5 cells. A shorter recent list gives
    // fewer.
    const int n = (widgetSizeHint().width() - margins.left() - margins.right() - m_expandButton->sizeHint().width())
                  / DpiInfo(this).dipToLogicalX(CellDip);
    const int count = std::min<qsizetype>(std::max(n, 0), m_recentReactions.size());
    for (int i = 0; i < count; ++i)
        addCell(m_recentReactions.at(i), row);
    // The cells are added without a stretch factor, so the spare width goes to the button.
    row->addWidget(m_expandButton, 130);
}

// The expand button gets no place in this layout; it stays a child of the content and the caller
// hides it.
void ReactToTextMessageActionWidget::layoutExpanded()
{
    QWidget *content = widget();
    m_itemsByEmoticon.clear();
    delete content->layout();
    auto *column = new ExpandedLayout(content->width(), content);
    column->setContentsMargins(widgetMargins());
    column->setSpacing(0);

    const auto newFlow = [] {
        auto *flow = new HorizontalFlowLayout();
        flow->setContentMarginsInDip(0, 0, 0, 0);
        flow->setHorizontalSpacingInDip(0);
        flow->setVerticalSpacingInDip(0);
        return flow;
    };

    HorizontalFlowLayout *recent = newFlow();
    for (const Emoticon *emoticon : std::as_const(m_recentReactions))
        addCell(emoticon, recent);
    column->addLayout(recent, 0);

    const EmoticonList *list = EmoticonList::instance();
    const DpiInfo dpi(this);
    for (const QString &name : list->categoryNames()) {
        const EmoticonCategory *category = list->findCategoryByName(name);
        // Skipped before the heading is created, so no heading stands above an empty grid.
        if (!category || category->emoticons().isEmpty())
            continue;
        auto *heading = new MLabel(category->displayName(), content);
        heading->setTextContrastLevel(1);
        FontUtil::stepFontSize(3, heading);
        // A child created after its parent became visible stays hidden until it is shown.
        heading->show();
        auto *headingBox = new QVBoxLayout();
        headingBox->setContentsMargins(dpi.dipToLogicalMargins(4, 4, 0, 0));
        headingBox->addWidget(heading, 0);
        column->addLayout(headingBox, 0);

        HorizontalFlowLayout *flow = newFlow();
        for (const Emoticon *emoticon : category->emoticons())
            addCell(emoticon, flow);
        column->addLayout(flow, 0);
    }
}

void ReactToTextMessageActionWidget::onExpandBtnClicked()
{
    // Expansion goes one way: nothing here sets the flag back to false.
    if (m_expanded)
        return;
    m_expanded = true;
    // Read before setFixedSize, which overwrites the maximum with the current size. The flag above
    // is set first because widgetSizeHint chooses its branch by it.
    const QSize max = maximumSize();
    setFixedSize(size());

    layoutExpanded();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_expandButton->hide();

    const QSize hint = widgetSizeHint();
    QWidget *popupParent = m_needs->viewContext()->parentForPopupBox();
    const QRect parentRect = popupParent ? popupParent->rect() : QRect(QPoint(), hint);
    const QMargins gap = DpiInfo(this).dipToLogicalMargins(PopupMarginDip);
    // The tightest of three limits wins: with a hint of 416, a popup parent 400 wide and gaps of
    // 20, the width is 400 - 40 = 360.
    const int targetWidth = std::min({max.width(), hint.width(), parentRect.width() - gap.left() - gap.right()});
    const int targetHeight = std::min({max.height(), hint.height(), parentRect.height() - gap.top() - gap.bottom()});

    // The layout gets the final width once, before the animation starts, rather than a new one at
    // each step.
    if (auto *column = dynamic_cast<ExpandedLayout *>(widget()->layout()))
        column->setFixedWidth(targetWidth);

    auto *widthAnimation = new QVariantAnimation(this);
    widthAnimation->setEasingCurve(QEasingCurve::InCubic);
    widthAnimation->setDuration(WidthAnimationMs);
    widthAnimation->setStartValue(width());
    widthAnimation->setEndValue(targetWidth);
    // Each step fixes the width again, so after the last one the picker stays fixed at the target.
    connect(widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setFixedWidth(value.toInt());
        update();
    });
    auto *heightAnimation = new QVariantAnimation(this);
    heightAnimation->setEasingCurve(QEasingCurve::InCubic);
    heightAnimation->setDuration(HeightAnimationMs);
    heightAnimation->setStartValue(height());
    heightAnimation->setEndValue(targetHeight);
    connect(heightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setFixedHeight(value.toInt());
        update();
    });

    update();
    widget()->update();
    widthAnimation->start(QAbstractAnimation::DeleteWhenStopped);
    heightAnimation->start(QAbstractAnimation::DeleteWhenStopped);
    // Emitted as the animations start, so listeners still see the old size.
    emit expanded();
}

// Walks down from the content's layout into whichever nested layout contains the point. Geometries
// of nested layouts share the content widget's coordinates, so the point needs no translation. A
// gap, a heading or the expand button gives null, and empty items such as hidden widgets are
// passed over.
EmoticonLayoutItem *ReactToTextMessageActionWidget::emoticonItemAt(const QPoint &point) const
{
    QLayout *layout = widget()->layout();
    while (layout) {
        QLayoutItem *hit = nullptr;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (item && !item->isEmpty() && item->geometry().contains(point)) {
                hit = item;
                break;
            }
        }
        if (!hit)
            return nullptr;
        if (QLayout *inner = hit->layout()) {
            layout = inner;
            continue;
        }
        return dynamic_cast<EmoticonLayoutItem *>(hit);
    }
    return nullptr;
}

void ReactToTextMessageActionWidget::onClicked(const MouseClickWatcherEvent &event)
{
    const EmoticonLayoutItem *item = emoticonItemAt(event.mouseLocalPosition);
    if (!item)
        return;
    const Emoticon *emoticon = item->emoticon();
    // Done before the signal, so listeners already see the new order.
    moveToFrontOfRecent(emoticon);
    emit reactionSelected(emoticon);
}

// Repaints the cell under the pointer and the one it was over before, which clears the old
// highlight. The earlier cell is looked up again from its position, because a kept pointer would
// dangle once the layout is replaced.
void ReactToTextMessageActionWidget::onMousePositionChanged(const MouseClickWatcherEvent &event)
{
    QRegion region;
    if (const EmoticonLayoutItem *item = emoticonItemAt(event.mouseLocalPosition))
        region += item->geometry();
    if (!m_lastMouseEvent.isNull) {
        if (const EmoticonLayoutItem *item = emoticonItemAt(m_lastMouseEvent.mouseLocalPosition))
            region += item->geometry();
    }
    m_lastMouseEvent = event;
    if (!region.isEmpty())
        widget()->update(region);
}

bool ReactToTextMessageActionWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Paint) {
        event->accept();
        paintWidgetEvent(static_cast<QPaintEvent *>(event));
        // Returning true keeps the content widget from handling the paint event itself. Painting
        // on it from here works because the filter runs while that event is being delivered.
        return true;
    }
    return MScrollArea::eventFilter(watched, event);
}

void ReactToTextMessageActionWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // Source mode replaces the pixels instead of blending, so a translucent base colour does not
    // build up over repeated paints.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor base = palette().color(QPalette::Base);
    for (const QRect &rect : event->region())
        painter.fillRect(rect, base);
}

void ReactToTextMessageActionWidget::paintWidgetEvent(QPaintEvent *event)
{
    QWidget *content = widget();
    QRegion region = event->region();
    if (region.isEmpty()) {
        // Turns the viewport into content coordinates: with the content scrolled to y = -80, the
        // visible part starts at y = 80.
        const QRect visible = viewport()->rect().translated(-content->pos());
        region = content->rect().intersected(visible);
    }
    if (region.isEmpty())
        return;
    QPainter painter(content);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before drawing, since both helpers read the clip back from the painter to skip cells
    // outside it.
    painter.setClipRegion(region, Qt::ReplaceClip);
    drawEmoticons(&painter);
    // Drawn last so that the translucent overlay lies over the image.
    drawEmoticonHighlight(&painter);
}

void ReactToTextMessageActionWidget::drawEmoticons(QPainter *painter)
{
    const QRegion clip = painter->clipRegion();
    if (m_itemsByEmoticon.isEmpty() || clip.isEmpty())
        return;
    for (const QList<EmoticonLayoutItem *> &cells : std::as_const(m_itemsByEmoticon)) {
        for (EmoticonLayoutItem *item : cells) {
            if (clip.intersects(item->geometry()))
                drawEmoticonItem(painter, item);
        }
    }
}

void ReactToTextMessageActionWidget::drawEmoticonItem(QPainter *painter, EmoticonLayoutItem *item)
{
    const int pad = DpiInfo(this).dipToLogicalX(CellPaddingDip);
    const QRect inner = item->geometry().marginsRemoved(QMargins(pad, pad, pad, pad));
    if (inner.isEmpty())
        return;
    // The image is a centred square: a cell of 50 by 40 with padding 6 leaves 38 by 28, so the
    // side is 28 and the left offset 5.
    const int side = std::min(inner.width(), inner.height());
    if (item->image().isNull()) {
        // Rendering starts when a cell is first painted, so categories not yet scrolled into view
        // cost nothing. The state check keeps repaints from queuing the same cell again.
        if (item->imageState() == EmoticonLayoutItem::NoImage)
            makeEmoticonImageAsync(item, side);
        return;
    }
    painter->drawImage(QPoint(inner.left() + (inner.width() - side) / 2, inner.top() + (inner.height() - side) / 2),
                       item->image());
}

void ReactToTextMessageActionWidget::drawEmoticonHighlight(QPainter *painter)
{
    if (!m_clickWatcher)
        return;
    QWidget *content = widget();
    // The current cursor position is used, not that of the last mouse event, so the highlight is
    // also right after scrolling.
    const QPoint pos = content->mapFromGlobal(QCursor::pos());
    const QRegion clip = painter->clipRegion();
    EmoticonLayoutItem *at = emoticonItemAt(pos);
    if (at && !clip.intersects(at->geometry()))
        at = nullptr;
    EmoticonLayoutItem *hovered = m_clickWatcher->isMouseOverTarget() ? at : nullptr;
    // Means the cell under the cursor while the button is held, not the one where the press began.
    EmoticonLayoutItem *pressed = m_clickWatcher->isLeftMouseButtonPressed() ? at : nullptr;

    const QColor tint = MPalette::instance(content)->isDark() ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
    const QColor overlay = ColorUtil::combineColors(QColor(Qt::transparent), tint);
    // Hovered and pressed are each either the same cell or null. When both are set the tint is
    // applied twice for a stronger mark; otherwise the loop below fills at most one cell.
    if (hovered && hovered == pressed) {
        painter->fillRect(hovered->geometry(), ColorUtil::combineColors(overlay, tint));
        return;
    }
    for (EmoticonLayoutItem *item : {hovered, pressed}) {
        if (item)
            painter->fillRect(item->geometry(), overlay);
    }
}

void ReactToTextMessageActionWidget::makeEmoticonImageAsync(EmoticonLayoutItem *item, int size)
{
    item->setImageState(EmoticonLayoutItem::ImageRequested);
    // The emoticon is captured instead of the item, because expanding may delete the item while
    // its image is still being rendered.
    const Emoticon *emoticon = item->emoticon();
    const double ratio = devicePixelRatioF();
    // Rendered in device pixels: 28 logical at a ratio of 2 makes 56. Setting the ratio on the
    // image later makes it draw at 28 again.
    const int pixels = static_cast<int>(std::round(size * ratio));

    // Shared because QPromise can be moved but not copied, while the pool takes a copyable
    // function.
    auto promise = std::make_shared<QPromise<QImage>>();
    // As a child of the picker the watcher dies with it, and a late result is then dropped. The
    // worker itself touches no member of the picker.
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, emoticon] {
        const QFuture<QImage> future = watcher->future();
        // Deferred, as the watcher is still emitting the signal that runs this lambda.
        watcher->deleteLater();
        onImageReady(emoticon, future.resultCount() > 0 ? future.result() : QImage());
    });
    // Set after connecting, so that the finished signal cannot be missed.
    watcher->setFuture(promise->future());

    QThreadPool::globalInstance()->start(
        [promise, emoticon, pixels, ratio] {
            promise->start();
            QImage image = EmoticonRenderer::instance()->render(emoticon, pixels);
            image.setDevicePixelRatio(ratio);
            if (!promise->isCanceled() && promise->future().resultCount() == 0)
                promise->addResult(image);
            promise->finish();
        },
        0);
}

void ReactToTextMessageActionWidget::onImageReady(const Emoticon *emoticon, const QImage &image)
{
    const auto it = m_itemsByEmoticon.constFind(emoticon);
    // The emoticon may have no cell in the current layout.
    if (it == m_itemsByEmoticon.constEnd())
        return;
    for (EmoticonLayoutItem *item : *it) {
        // Several cells of one emoticon may each have requested a render. The first result fills
        // them all, and later ones leave cells with an image alone.
        if (item->imageState() == EmoticonLayoutItem::ImagePresent)
            continue;
        item->setImage(image);
        widget()->update(item->geometry());
    }
}

} // namespace text_message_widget_impl
