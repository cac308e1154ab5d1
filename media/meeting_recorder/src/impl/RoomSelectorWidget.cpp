/*
 * Fills a list with the user's rooms and keeps it current. Engine events and display name changes
 * start a zero-delay timer, whose timeout rebuilds the list in refreshRooms(). That goes on to
 * applyFilter(), which hides rows and picks the page, and then to updateSelection(), which marks
 * the rows and emits selectionChanged(). Typing enters this chain at applyFilter(), a click at
 * updateSelection(). While rows are rebuilt or filtered the list's signals are blocked, so
 * listeners hear of the outcome once, at the end.
 */
#include "impl/RoomSelectorWidget.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/RoomsDisplayNamesWatcher.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/RoomItemWidget.h"
#include "palette/MPalette.h"
#include "widgets/common/MScrollBar.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QMultiMap>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace meeting_recorder_impl {

RoomSelectorWidget::RoomSelectorWidget(qint64 excludedRoomId, ViewContext *viewContext, QWidget *parent)
    : PopupBoxSection(parent)
    , m_excludedRoomId(excludedRoomId)
    , m_viewContext(viewContext)
    , m_filter(new MLineEdit(this))
    , m_list(new QListWidget(this))
    , m_pages(new QStackedWidget(this))
    , m_emptyLabel(new MLabel(Msg::noRoomsFound(), this))
    , m_refreshTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("recordingRoomPicker"));
    const DpiInfo dpi(this);

    m_filter->setObjectName(QStringLiteral("recordingRoomFilter"));
    m_filter->setPlaceholderText(Msg::findARoom());
    m_filter->setAccessibleName(Msg::findARoom());
    m_filter->setClearButtonEnabled(true);
    // updateColors() uses this action, and the initialiser list does not set it, so it must exist
    // before that first call.
    m_searchAction = m_filter->addAction(Glyphs::search().toIcon(MPalette::instance(this)), QLineEdit::LeadingPosition);
    m_filter->setMinimumHeight(dpi.dipToLogicalY(36));

    m_list->setObjectName(QStringLiteral("recordingRooms"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setVerticalScrollBar(new MScrollBar(Qt::Vertical, m_list));
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setMinimumHeight(0);

    m_pages->setMinimumHeight(dpi.dipToLogicalY(176));
    m_pages->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The list becomes page 0 and the empty text page 1; applyFilter() selects them by these
    // numbers.
    m_pages->addWidget(m_list);
    auto *emptyPage = new QWidget(m_pages);
    auto *emptyLayout = new QVBoxLayout(emptyPage);
    emptyLayout->addWidget(m_emptyLabel, 0, Qt::AlignCenter);
    m_emptyLabel->setWordWrapEnabled(true);
    m_emptyLabel->setTextContrastLevel(2);
    m_pages->addWidget(emptyPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(12));
    layout->setSpacing(dpi.dipToLogicalY(8));
    layout->addWidget(m_filter);
    layout->addWidget(m_pages, 1);
    setFocusProxy(m_filter);

    // Gathers bursts: start() on a running timer restarts it, so ten room events handled in one go
    // lead to a single rebuild once the event loop is reached again.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
    connect(m_filter, &QLineEdit::textChanged, this, &RoomSelectorWidget::applyFilter);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &RoomSelectorWidget::updateSelection);
    connect(MPalette::instance(this), &MPalette::changed, this, &RoomSelectorWidget::updateColors);
    connect(m_refreshTimer, &QTimer::timeout, this, &RoomSelectorWidget::refreshRooms);
    Engine *engine = viewContext->model()->engine();
    connect(engine, &Engine::engineEvent, this, [this](const EngineEvent &event) {
        switch (event.type()) {
        case EngineEventType::RoomCreated:
        case EngineEventType::RoomUpdated:
        case EngineEventType::RoomDeleted:
        case EngineEventType::UserToRoomRelationCreated:
        case EngineEventType::UserToRoomRelationUpdated:
        case EngineEventType::UserToRoomRelationDeleted:
            m_refreshTimer->start();
            break;
        default:
            break;
        }
    });
    // A room's display name depends on who looks at it, so changes for other viewers are ignored.
    connect(RoomsDisplayNamesWatcher::instance(engine), &RoomsDisplayNamesWatcher::roomDisplayNameChanged, this,
            [this](qint64, qint64 viewerUserId) {
                if (viewerUserId == m_viewContext->model()->myUserId())
                    m_refreshTimer->start();
            });
    updateColors();
    refreshRooms();
}

qint64 RoomSelectorWidget::selectedRoomId() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // A hidden row counts as no selection, so the caller cannot get a room the user does not see.
    if (selected.isEmpty() || selected.first()->isHidden())
        return 0;
    return selected.first()->data(RoomIdRole).toLongLong();
}

void RoomSelectorWidget::focusFilter()
{
    m_filter->setFocus(Qt::OtherFocusReason);
}

void RoomSelectorWidget::changeEvent(QEvent *event)
{
    PopupBoxSection::changeEvent(event);
    // A disabled selector gives up its selection. If there was one, the list's signal runs
    // updateSelection(), which also clears the check mark and tells listeners.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
    }
}

void RoomSelectorWidget::refreshRooms()
{
    // Selection and scroll position are read before clear() discards them. A selected room that is
    // no longer among the rooms is not selected again, and selectedRoomId() then gives 0.
    const qint64 selected = selectedRoomId();
    const int scrollPosition = m_list->verticalScrollBar()->value();
    Model *model = m_viewContext->model();
    // Of equal names the room met later comes first: QMultiMap puts a new value first.
    QMultiMap<QString, qint64> rooms;
    for (const Room &room : model->engine()->roomEngine()->roomsByUserId(model->myUserId())) {
        if (room.roomId() != m_excludedRoomId)
            rooms.insert(model->roomDisplayName(room.roomId()), room.roomId());
    }
    const DpiInfo dpi(this);
    {
        // Without the blocker, clear() and the new selection would announce intermediate states;
        // applyFilter() reports the final one.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (auto it = rooms.cbegin(); it != rooms.cend(); ++it) {
            auto *item = new QListWidgetItem(m_list);
            item->setData(RoomIdRole, it.value());
            item->setData(DisplayNameRole, it.key());
            item->setData(Qt::AccessibleTextRole, it.key());
            item->setData(Qt::ToolTipRole, it.key());
            auto *row = new RoomItemWidget(m_viewContext, it.value(), m_list);
            // At least 44 device-independent pixels high, more if the row's own hint asks for it;
            // width 0 makes no demand on the view.
            item->setSizeHint(QSize(0, qMax(dpi.dipToLogicalY(44), row->sizeHint().height())));
            m_list->setItemWidget(item, row);
            if (it.value() == selected) {
                m_list->setCurrentItem(item);
                item->setSelected(true);
            }
        }
    }
    applyFilter();
    m_list->verticalScrollBar()->setValue(scrollPosition);
}

void RoomSelectorWidget::applyFilter()
{
    // Blanks at the ends do not count: " gen " finds "General". An empty filter is contained in
    // each name and so shows all rows.
    const QString filter = m_filter->text().trimmed();
    bool anyMatch = false;
    {
        const QSignalBlocker blocker(m_list);
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            const bool matches = item->data(DisplayNameRole).toString().contains(filter, Qt::CaseInsensitive);
            // The selection is dropped before its row is hidden, so no filtered-out room stays
            // selected.
            if (!matches && item->isSelected()) {
                m_list->clearSelection();
                m_list->setCurrentItem(nullptr);
            }
            item->setHidden(!matches);
            anyMatch = anyMatch || matches;
        }
    }
    // With no rooms at all the loop does not run, and the empty page is shown too.
    m_pages->setCurrentIndex(anyMatch ? 0 : 1);
    updateSelection();
}

void RoomSelectorWidget::updateSelection()
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        // The rows draw their own check mark and colours, so the list's selection has to be copied
        // to them.
        if (auto *row = qobject_cast<RoomItemWidget *>(m_list->itemWidget(item)))
            row->setSelected(item->isSelected());
    }
    emit selectionChanged();
}

void RoomSelectorWidget::updateColors()
{
    MPalette *palette = MPalette::instance(this);
    const QPalette &qpalette = palette->qpalette();
    setPalette(qpalette);
    m_filter->setPalette(qpalette);
    m_filter->setBackgroundRole(QPalette::Base);
    m_list->setPalette(qpalette);
    m_list->viewport()->setBackgroundRole(QPalette::Base);
    m_list->viewport()->setPalette(qpalette);
    m_list->viewport()->setAutoFillBackground(true);
    m_searchAction->setIcon(Glyphs::search().toIcon(palette));
}

} // namespace meeting_recorder_impl
