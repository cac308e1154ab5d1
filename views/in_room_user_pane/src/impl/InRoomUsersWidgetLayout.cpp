/*
 * Arranges member items in a grid of square cells and keeps tile widgets just for those in or next
 * to the viewport. A change to an item or a permission marks the order or geometry stale; the next
 * size hint or setGeometry() then sorts the items, has MemberGrid compute a rectangle for each and
 * stores the results. applyGeometriesAndViewportRect() finally creates or deletes tiles. Items,
 * rectangles and the user index are tied together by position, so code that moves or removes an
 * item must update all three.
 */
#include "impl/InRoomUsersWidgetLayout.h"

#include "impl/InRoomUsersWidget.h"
#include "impl/InRoomUsersWidgetLayoutItem.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "UserPool.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "permission_watchers/PermissionStateWatchers.h"

#include <QDebug>

#include <algorithm>

namespace in_room_user_pane_impl {

namespace {

// A free part of the grid, in cells.
struct AreaToCover
{
    int row;
    int column;
    int rowCount;
    int columnCount;
};

// Reads the cell sizes from grid, so compute() must set them before its first call. A medium
// square takes one cell.
QSize cellsOf(const InRoomUserWidgetCover &cover, const MemberGrid &grid)
{
    switch (cover.value()) {
    case InRoomUserWidgetCover::Landscape:
        return grid.landscapeCells;
    case InRoomUserWidgetCover::SquareLarge:
        return grid.squareLargeCells;
    case InRoomUserWidgetCover::SquareMedium:
        break;
    }
    return QSize(1, 1);
}

// Touching rectangles count as intersecting.
bool touches(const QRect &a, const QRect &b)
{
    // QRect::right() is the last pixel inside, hence the + 1: a rectangle ending at 99 touches one
    // starting at 100.
    return a.left() <= b.right() + 1 && b.left() <= a.right() + 1 && a.top() <= b.bottom() + 1
           && b.top() <= a.bottom() + 1;
}

} // namespace

// Works in three steps: pick the cell size of each cover, choose a column count, then pack the
// tiles. Covers must come grouped by kind, because an area too small for the current kind is not
// tried again until the kind changes.
MemberGrid MemberGrid::compute(const QList<InRoomUserWidgetCover> &covers, const QSize &viewport, int minCell,
                               const QMargins &inset)
{
    MemberGrid grid;
    // Keeps the divisions by minCell below from dividing by zero; the panel is then made at least
    // one cell wide, so one column fits.
    minCell = std::max(1, minCell);
    grid.panelWidth = std::max(viewport.width(), minCell);
    const int panelWidth = grid.panelWidth;

    grid.landscapeCells = QSize(1, 1);
    // Takes the largest shape that fits at the minimum cell size. With minCell 48 and a panel of
    // 200, six cells need 288 and four need 192, so a landscape tile gets 4 by 2 cells.
    for (const QSize candidate : {QSize(6, 4), QSize(4, 2), QSize(2, 2)}) {
        if (candidate.width() * minCell <= panelWidth) {
            grid.landscapeCells = candidate;
            break;
        }
    }
    grid.squareLargeCells = 2 * minCell > panelWidth ? QSize(1, 1) : QSize(2, 2);

    bool hasLandscape = false;
    bool hasSquareLarge = false;
    for (const InRoomUserWidgetCover &cover : covers) {
        hasLandscape = hasLandscape || cover == InRoomUserWidgetCover::Landscape;
        hasSquareLarge = hasSquareLarge || cover == InRoomUserWidgetCover::SquareLarge;
        const QSize cells = cellsOf(cover, grid);
        grid.totalCells += cells.width() * cells.height();
    }
    int widest = 0;
    if (hasLandscape)
        widest = std::max(widest, grid.landscapeCells.width());
    if (hasSquareLarge)
        widest = std::max(widest, grid.squareLargeCells.width());

    // Starts with as few columns as the widest tile allows, which gives the largest cells.
    int columns = widest == 0 ? 1 : widest;
    const int maxColumns = panelWidth / minCell;
    int cell = panelWidth / columns;
    if (columns <= maxColumns && cell > minCell) {
        // Adds columns, and so shrinks the cells, until the estimated height is below the
        // viewport's or the cells would get too small. Example: panel 300, height 200, minCell 48
        // and four 2 by 2 tiles, 16 cells. Two columns give 8 * 150 = 1200, four give 4 * 75 =
        // 300, six give 3 * 50 = 150, so six are used. Packing can need more: those tiles really
        // take four rows, 200 pixels.
        while ((grid.totalCells + columns - 1) / columns * cell >= viewport.height()) {
            // With wide tiles the count grows by two and stays even, so tiles two cells wide leave
            // no single column over.
            const int next = widest <= 1 ? columns + 1 : (columns == 1 ? 2 : columns + 2);
            if (next > maxColumns || panelWidth / next <= minCell)
                break;
            columns = next;
            cell = panelWidth / columns;
        }
    }
    grid.columns = columns;
    grid.cell = panelWidth / columns;
    cell = grid.cell;

    grid.rects.resize(covers.size());
    // Tall enough even if each tile had rows to itself, since a tile covers at least as many cells
    // as it has rows.
    QList<AreaToCover> stack{{0, 0, grid.totalCells, columns}};
    QList<AreaToCover> putAside;
    qsizetype i = 0;
    int contentHeight = 0;
    bool done = covers.isEmpty();
    while (!done && !stack.isEmpty()) {
        const AreaToCover area = stack.takeLast();
        const QSize cells = cellsOf(covers[i], grid);
        const int w = cells.width();
        const int h = cells.height();
        // Too small for this kind of tile, but kept for a smaller kind later. Past this check at
        // least one tile fits, so placed and perRow below are at least 1.
        if (w > area.columnCount || h > area.rowCount) {
            putAside.append(area);
            continue;
        }
        int row = area.row;
        int column = area.column;
        int placed = 0;
        bool coverChanged = false;
        for (;;) {
            // The row is full, so wrap to the area's left edge, one tile height down.
            if (column + w > area.column + area.columnCount) {
                column = area.column;
                row += h;
            }
            if (row + h > area.row + area.rowCount)
                break; // the area is full
            // Both corners are inclusive, hence the - 1. With cell 50 and inset 1, a 2 by 2 tile
            // at the origin spans 1 to 98 and its neighbour starts at 101, a gap of two pixels.
            grid.rects[i] = QRect(QPoint(column * cell + inset.left(), row * cell + inset.top()),
                                  QPoint((column + w) * cell - 1 - inset.right(), (row + h) * cell - 1 - inset.bottom()));
            contentHeight = std::max(contentHeight, (row + h) * cell);
            column += w;
            ++placed;
            ++i;
            if (i == covers.size()) {
                done = true;
                break;
            }
            // The next tile has another shape, so the space left here must be split up and offered
            // to it.
            if (covers[i] != covers[i - 1]) {
                coverChanged = true;
                break;
            }
        }
        if (done)
            break;
        // Splits the unused space into up to three areas: right of the full rows, right of the
        // last partial row, and below. Example: four 2 by 2 tiles in six columns give perRow 3,
        // fullRowsHeight 2, usedHeight 4 and lastRowWidth 2. Nothing is left on the right, 2 rows
        // by 4 columns stay free beside the fourth tile, and the rest starts at row 4.
        const int perRow = area.columnCount / w;
        const int usedWidth = perRow * w;
        const int fullRowsHeight = placed / perRow * h;
        const int usedHeight = (placed + perRow - 1) / perRow * h;
        const int lastRowWidth = placed % perRow * w;
        if (fullRowsHeight > 0 && usedWidth < area.columnCount)
            putAside.append({area.row, area.column + usedWidth, fullRowsHeight, area.columnCount - usedWidth});
        if (usedHeight != fullRowsHeight)
            putAside.append({area.row + fullRowsHeight, area.column + lastRowWidth, h, area.columnCount - lastRowWidth});
        if (usedHeight < area.rowCount)
            putAside.append({area.row + usedHeight, area.column, area.rowCount - usedHeight, area.columnCount});
        if (coverChanged) {
            // Pushed in reverse because takeLast() pops from the end: the area put aside first is
            // filled first, so gaps are used before the space below them.
            for (auto it = putAside.crbegin(); it != putAside.crend(); ++it)
                stack.append(*it);
            putAside.clear();
        }
    }
    grid.contentHeight = contentHeight;
    return grid;
}

// Orders by cover first, which gives compute() its groups, then puts the own user first, then
// logged-in users, then lower ids. The id settles ties, so the order does not depend on how items
// were added.
bool ItemsSortComparator::operator()(const InRoomUsersWidgetLayoutItem *a, const InRoomUsersWidgetLayoutItem *b) const
{
    if (a->cover() != b->cover())
        return a->cover() < b->cover();
    const bool aMine = a->userId() == myUserId;
    const bool bMine = b->userId() == myUserId;
    if (aMine != bMine)
        return aMine;
    // Without the permission presence plays no part, so the order cannot reveal who is logged in.
    if (isPresenceVisible) {
        const bool aIn = userPool->getOrCreateCUser(a->userId())->presenceStatus().isLoggedIn();
        const bool bIn = userPool->getOrCreateCUser(b->userId())->presenceStatus().isLoggedIn();
        if (aIn != bIn)
            return aIn;
    }
    return a->userId() < b->userId();
}

InRoomUsersWidgetLayout::InRoomUsersWidgetLayout(qint64 roomId, ViewContext *viewContext, InRoomUsersWidget *parent)
    : QLayout(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_presenceWatcher(new UiCanSeeUserPresenceStatusesPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                                          viewContext->model()->engine(), this))
{
    setContentsMargins(0, 0, 0, 0);
    // Qt keeps the content widget at exactly sizeHint(), which is how the scroll area learns the
    // scroll range.
    setSizeConstraint(QLayout::SetFixedSize);
    connect(m_presenceWatcher, &PermissionWatcher::changed, this,
            &InRoomUsersWidgetLayout::onUiCanSeeUserPresenceStatusesPermissionChanged);
    connect(viewContext->model(), &Model::modelEvent, this, &InRoomUsersWidgetLayout::onModelEvent);
}

InRoomUsersWidgetLayout::~InRoomUsersWidgetLayout()
{
    // Covers the items still in the layout; those returned by takeAt() belong to the caller.
    qDeleteAll(m_items);
}

void InRoomUsersWidgetLayout::addItem(QLayoutItem *item)
{
    auto *userItem = dynamic_cast<InRoomUsersWidgetLayoutItem *>(item);
    if (!userItem) {
        qCritical().noquote() << "The member grid only holds member items";
        // The caller has given the item away, so a rejected one must be deleted here or it would
        // leak.
        delete item;
        return;
    }
    m_items.append(userItem);
    // The cover must be set before the next sort, which compares covers first.
    refreshItemCover(userItem);
    m_indexByUserId.insert(userItem->userId(), int(m_items.size() - 1));
    markUnsorted();
    invalidate();
}

QLayoutItem *InRoomUsersWidgetLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    InRoomUsersWidgetLayoutItem *item = m_items.takeAt(index);
    m_indexByUserId.remove(item->userId());
    // Closes the gap in the index: after removing position 2, the entries 3 and 4 become 2 and 3.
    // The order of the rest is unchanged, so no new sort is needed.
    for (auto it = m_indexByUserId.begin(); it != m_indexByUserId.end(); ++it)
        if (it.value() > index)
            --it.value();
    // Removes the matching rectangle too, or the items behind it would take their neighbours'
    // places until the next computation.
    if (index < m_geometries.size())
        m_geometries.removeAt(index);
    invalidate();
    return item;
}

QLayoutItem *InRoomUsersWidgetLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

int InRoomUsersWidgetLayout::count() const
{
    return int(m_items.size());
}

QSize InRoomUsersWidgetLayout::sizeHint() const
{
    if (m_viewportRect.isEmpty())
        return QSize(0, 0);
    // Qt declares sizeHint() const, but the height is known only after sorting and packing.
    auto *self = const_cast<InRoomUsersWidgetLayout *>(this);
    self->prepareGeometriesForWidth(m_viewportRect.width());
    // At least the viewport's size, so a few tiles still leave the background covering the whole
    // view. The panel is wider than the viewport when that is narrower than one cell, and the
    // content then scrolls sideways.
    return QSize(std::max(m_viewportRect.width(), m_preparedPanelWidth),
                 std::max(m_viewportRect.height(), m_contentHeight));
}

void InRoomUsersWidgetLayout::setGeometry(const QRect &rect)
{
    if (rect == geometry() && m_itemsSorted && m_geometriesPrepared)
        return;
    QLayout::setGeometry(rect);
    prepareGeometriesForWidth(rect.width());
    applyGeometriesAndViewportRect();
}

void InRoomUsersWidgetLayout::invalidate()
{
    // Requests raised while tiles are being created or deleted are dropped, so applying the
    // geometry does not set off another layout round.
    if (m_applyingGeometries)
        return;
    m_geometriesPrepared = false;
    QLayout::invalidate();
}

void InRoomUsersWidgetLayout::setViewportRect(const QRect &rect)
{
    const int previousWidth = m_viewportRect.width();
    m_viewportRect = rect;
    // With the same width, as when scrolling, it is enough to switch tiles on and off. Another
    // width changes the cells themselves, so the geometry is marked stale.
    if (rect.width() == previousWidth)
        applyGeometriesAndViewportRect();
    else
        invalidate();
}

int InRoomUsersWidgetLayout::indexOfItemByUserId(qint64 userId) const
{
    // Returns -1 for a user without an item, which takeAt() accepts as out of range.
    return m_indexByUserId.value(userId, -1);
}

InRoomUsersWidgetLayoutItem *InRoomUsersWidgetLayout::findItemByUserId(qint64 userId) const
{
    const int index = indexOfItemByUserId(userId);
    return index < 0 ? nullptr : m_items.at(index);
}

InRoomUsersWidget *InRoomUsersWidgetLayout::inRoomUsersWidget() const
{
    return static_cast<InRoomUsersWidget *>(parentWidget());
}

void InRoomUsersWidgetLayout::applyGeometriesAndViewportRect()
{
    // The old value is put back at the end, so a nested call does not clear the flag while the
    // outer one is still running.
    const bool wasApplying = m_applyingGeometries;
    m_applyingGeometries = true;
    const bool viewportKnown = !m_viewportRect.isEmpty();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        InRoomUsersWidgetLayoutItem *item = m_items[i];
        // An item added since the last computation has no rectangle yet, so it gets no tile until
        // the next one.
        if (i >= m_geometries.size()) {
            item->deleteWidget();
            continue;
        }
        const QRect &rect = m_geometries[i];
        // The rectangle is set before the tile is created, so the item already knows its place by
        // then. Items off screen lose their tile but keep their rectangle for when they scroll
        // into view.
        if (viewportKnown && touches(rect, m_viewportRect)) {
            item->setGeometry(rect);
            item->createWidget();
        } else {
            item->deleteWidget();
            item->setGeometry(rect);
        }
    }
    m_applyingGeometries = wasApplying;
}

void InRoomUsersWidgetLayout::onUiCanSeeUserPresenceStatusesPermissionChanged()
{
    for (InRoomUsersWidgetLayoutItem *item : std::as_const(m_items))
        refreshItemCover(item);
    // Sorted again even if no cover changed, because the permission also decides whether presence
    // counts in the order.
    markUnsorted();
    invalidate();
}

void InRoomUsersWidgetLayout::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::PresenceStatusChanged)
        handle(static_cast<const PresenceStatusChangedModelEvent &>(event));
    else if (event.type() == ModelEventType::UserIntercomSummaryChanged)
        handle(static_cast<const UserIntercomSummaryChangedModelEvent &>(event));
}

void InRoomUsersWidgetLayout::handle(const PresenceStatusChangedModelEvent &event)
{
    // Without the permission neither cover nor order depends on presence, so there is nothing to
    // update.
    if (!isPresenceVisible())
        return;
    InRoomUsersWidgetLayoutItem *item = findItemByUserId(event.userId());
    if (item && refreshItemCover(item)) {
        markUnsorted();
        invalidate();
    }
}

void InRoomUsersWidgetLayout::handle(const UserIntercomSummaryChangedModelEvent &event)
{
    InRoomUsersWidgetLayoutItem *item = findItemByUserId(event.userId());
    // Changes that concern other rooms alone are skipped before the cover is looked at.
    if (item && event.affectedRoomIds().contains(m_roomId) && refreshItemCover(item)) {
        markUnsorted();
        invalidate();
    }
}

bool InRoomUsersWidgetLayout::isPresenceVisible() const
{
    return m_presenceWatcher->permission().isGranted();
}

// A camera streamed to this room wins over presence, so such a user gets the landscape tile even
// if logged out. When presence is hidden, a logged-out user gets the same large square as the
// others. The result tells the event handlers whether to sort again.
bool InRoomUsersWidgetLayout::refreshItemCover(InRoomUsersWidgetLayoutItem *item)
{
    const CUser *user = m_viewContext->model()->userPool()->getOrCreateCUser(item->userId());
    InRoomUserWidgetCover cover = InRoomUserWidgetCover::SquareLarge;
    if (user->userIntercomSummary().roomIdsToStreamCameraTo().contains(m_roomId))
        cover = InRoomUserWidgetCover::Landscape;
    else if (isPresenceVisible() && !user->presenceStatus().isLoggedIn())
        cover = InRoomUserWidgetCover::SquareMedium;
    return item->setCover(cover);
}

void InRoomUsersWidgetLayout::sortItems()
{
    if (m_itemsSorted)
        return;
    const ItemsSortComparator less{m_viewContext->model()->myUserId(), isPresenceVisible(),
                                   m_viewContext->model()->userPool()};
    std::sort(m_items.begin(), m_items.end(), less);
    // Sorting moves items, so all stored positions are rebuilt, and the rectangles are marked
    // stale because they belong to the old order.
    m_indexByUserId.clear();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_indexByUserId.insert(m_items[i]->userId(), int(i));
    m_itemsSorted = true;
    m_geometriesPrepared = false;
}

void InRoomUsersWidgetLayout::prepareGeometriesForWidth(int width)
{
    // Must come first: the covers below are read in item order, and rectangle i is later applied
    // to item i.
    sortItems();
    if (m_geometriesPrepared && width == m_preparedPanelWidth)
        return;
    if (m_items.isEmpty()) {
        m_geometries.clear();
        m_geometriesPrepared = true;
        return;
    }
    QWidget *content = parentWidget();
    const DpiInfo dpi(content);
    const QMarginsF insetF = dpi.dipToLogicalMarginsF(1.0);
    const QMargins inset(qRound(insetF.left()), qRound(insetF.top()), qRound(insetF.right()), qRound(insetF.bottom()));
    QList<InRoomUserWidgetCover> covers;
    covers.reserve(m_items.size());
    for (const InRoomUsersWidgetLayoutItem *item : std::as_const(m_items))
        covers.append(item->cover());
    // Clamped at 0; compute() then raises the width to at least one cell.
    const QSize viewport(std::max(0, m_viewportRect.width()), std::max(0, m_viewportRect.height()));
    MemberGrid grid = MemberGrid::compute(covers, viewport, dpi.dipToLogicalX(48), inset);
    if (m_geometriesPrepared && grid.panelWidth == m_preparedPanelWidth)
        return;
    m_geometries = std::move(grid.rects);
    m_preparedPanelWidth = grid.panelWidth;
    m_contentHeight = grid.contentHeight;
}

// Just sets a flag, so several changes in a row cost one sort. Until it runs, items and index
// still agree with each other.
void InRoomUsersWidgetLayout::markUnsorted()
{
    m_itemsSorted = false;
}

} // namespace in_room_user_pane_impl
