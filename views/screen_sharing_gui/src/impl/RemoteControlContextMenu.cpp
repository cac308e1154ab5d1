/*
 * Fills a menu with one item per viewer, sorted by name, below a search field. The items hold only
 * user ids; names are looked up through needs() when filtering. Later viewer changes add, remove
 * or filter single items, and selection changes go on to the control.
 */
#include "impl/RemoteControlContextMenu.h"

#include "impl/RemoteControlViewerItem.h"
#include "impl/ScreenSharingControlImpl.h"

#include "ScreenSharingControlNeeds.h"

#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QResizeEvent>

#include <algorithm>

namespace screen_sharing_gui_impl {

RemoteControlContextMenu::RemoteControlContextMenu(ScreenSharingControlImpl *control)
    : ContextMenuBase(control)
    , m_filterEdit(new MLineEdit(this))
{
    QMargins margins = viewportMargins();
    // Reserves room for the search field above the list: the field starts 8 dip down, so about 6
    // of the 14 remain below it.
    margins.setTop(DpiInfo(this).dipToLogicalY(14) + m_filterEdit->sizeHint().height());
    setViewportMargins(margins);
    m_filterEdit->setPlaceholderText(TrCommon::search());
    connect(m_filterEdit, &QLineEdit::textChanged, this, &RemoteControlContextMenu::filterViewers);
    connect(needs(), &ScreenSharingControlNeeds::screenViewerUserChanged, this,
            &RemoteControlContextMenu::onViewerChanged);

    QList<ScreenViewerUser> viewers = needs()->screenViewerUsers();
    // Sorts only the initial list; a viewer who joins later is appended at the end.
    std::sort(viewers.begin(), viewers.end(), [](const ScreenViewerUser &a, const ScreenViewerUser &b) {
        return QString::compare(a.displayName, b.displayName, Qt::CaseInsensitive) < 0;
    });
    QList<PileWidgetItem *> items;
    for (const ScreenViewerUser &viewer : viewers)
        items.append(new RemoteControlViewerItem(viewer.userId, this));
    appendItems(items);
}

FlatSet<qint64> RemoteControlContextMenu::remoteViewersInControl() const
{
    return needs()->screenViewerWithRemoteControlUserIds();
}

RemoteControlViewerItem *RemoteControlContextMenu::viewerItemAt(int index) const
{
    // The cast holds because this class adds no other kind of item.
    return static_cast<RemoteControlViewerItem *>(itemAt(index));
}

bool RemoteControlContextMenu::event(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const QMargins margins = DpiInfo(this).dipToLogicalMargins(9, 8, 14, 0);
        const int width = static_cast<QResizeEvent *>(event)->size().width();
        // At a scale of 1 and a width of 200 the field gets 177; a very narrow menu gives 0, not a
        // negative width.
        m_filterEdit->setGeometry(margins.left(), margins.top(), qMax(0, width - margins.left() - margins.right()),
                                  m_filterEdit->sizeHint().height());
    }
    return PileWidget::event(event);
}

void RemoteControlContextMenu::filterViewers(const QString &text)
{
    for (int i = 0; i < itemCount(); ++i) {
        RemoteControlViewerItem *item = viewerItemAt(i);
        const ScreenViewerUser viewer = needs()->screenViewerUser(item->userId());
        // A userId of -1 means the viewer is no longer known, so the item is hidden. An empty text
        // is found at position 0 and shows all known viewers.
        item->setVisible(viewer.userId != -1 && viewer.displayName.indexOf(text, 0, Qt::CaseInsensitive) >= 0);
    }
}

void RemoteControlContextMenu::onViewerChanged(long long userId)
{
    const ScreenViewerUser viewer = needs()->screenViewerUser(userId);
    RemoteControlViewerItem *item = nullptr;
    for (int i = 0; i < itemCount(); ++i) {
        if (viewerItemAt(i)->userId() == userId) {
            item = viewerItemAt(i);
            if (viewer.userId == -1) {
                // Returns at once: the item is gone and the indexes after it have shifted.
                removeItemAt(i);
                return;
            }
            break;
        }
    }
    // A viewer who left without having an item needs nothing.
    if (viewer.userId == -1)
        return;
    if (!item) {
        item = new RemoteControlViewerItem(userId, this);
        appendItem(item);
    }
    const QString text = m_filterEdit->text();
    // Applies the current filter to this one item, so a new or renamed viewer doesn't show against
    // the search text.
    if (!text.isEmpty())
        item->setVisible(viewer.displayName.indexOf(text, 0, Qt::CaseInsensitive) >= 0);
}

void RemoteControlContextMenu::onViewerSelectionChanged(long long userId, bool selected)
{
    // The tick is only a request; the control carries out the grant.
    m_control->setRemoteControlEnabledForViewer(userId, selected);
}

} // namespace screen_sharing_gui_impl
