/*
 * Shows one room as a single row: a status widget, the name, and counters at the right. The
 * constructor builds the children, subscribes to profile, model and palette changes, and then
 * applies the state once by hand. After that updateState() decides what is visible in and out of a
 * rooms search, adjustColors() follows the current room and the palette, and updateSearchEntries()
 * marks the searched phrase in the name. The background is worked out anew at each paint, so a
 * change that affects it needs only update().
 */
#include "impl/CompactRoomItemWidget.h"
#include "RoomIntercomSummaryWidget.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "InRoomOnlineUsersCountIndicatorWidget.h"
#include "MenuMaker.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomDisplayNameLabel.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "UnreadTextMessagesCountButton.h"
#include "UserPresenceIndicatorWidget.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "config_sections/PaletteConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/LastTextMessageTimeLabel.h"
#include "impl/RoomItemWidgetCommon.h"
#include "impl/SearchEntriesCountIndicatorWidget.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace navigation_pane_impl {

CompactRoomItemWidget::CompactRoomItemWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    Model *model = viewContext->model();
    m_status = createStatusWidget(roomId, viewContext, this);
    m_name = new RoomDisplayNameLabel(roomId, viewContext, this);
    m_intercomSummary = new RoomIntercomSummaryWidget(roomId, model, this);
    m_intercomSummary->setObjectName(QStringLiteral("intercomSummary"));
    m_time = new LastTextMessageTimeLabel(roomId, model, this);
    m_unread = new text_message_view_kit::UnreadTextMessagesCountButton(roomId, viewContext, this);
    m_searchEntries = new SearchEntriesCountIndicatorWidget(roomId, model, this);

    MouseClickWatcher *clickWatcher = createRoomItemClickWatcher(this);
    connect(clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { setCurrentRoom(); });

    const DpiInfo dpi(this);
    m_unread->setIndicatorHeight(dpi.dipToLogicalY(20));

    // For an unknown room the row keeps its bare children but gets no layout, no subscriptions and
    // no hand cursor.
    if (model->engine()->roomEngine()->findRoomByRoomId(roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    setCursor(Qt::PointingHandCursor);

    connect(viewContext->profile(), &Profile::profileUpdated, this, &CompactRoomItemWidget::onProfileUpdated);
    connect(model, &Model::modelEvent, this, &CompactRoomItemWidget::onModelEvent);
    connect(MPalette::instance(this), &MPalette::changed, this, &CompactRoomItemWidget::adjustColors);
    // The highlight stores a colour taken from the palette, so it has to be rebuilt when the
    // palette changes.
    connect(MPalette::instance(this), &MPalette::changed, this, [this] { updateSearchEntries(); });
    // The name arrives after construction; its highlight follows it.
    connect(m_name, &MLabel::textChanged, this, [this] { updateSearchEntries(); });

    // The connections above report only later changes, so the present state is applied here once.
    updateState();
    adjustColors();
    updateSearchEntries();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(2, 2, 16, 2)));
    layout->setSpacing(dpi.dipToLogicalX(4));
    layout->addWidget(m_status, 0, Qt::AlignVCenter);
    // The only item with a stretch factor: the name's cell takes the spare width and keeps the
    // rest at the right edge.
    layout->addWidget(m_name, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_intercomSummary, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_time, 0, Qt::AlignVCenter);
    layout->addWidget(m_unread, 0, Qt::AlignVCenter);
    layout->addWidget(m_searchEntries, 0, Qt::AlignVCenter);

    EntityAccents::instance(viewContext)->registerAccentedWidget(EntityType::Room, roomId, this);
}

// Picks the widget by room type: a public room gets a count of online users, any other the
// presence of the other member. The result is never null, so the layout can take it unchecked.
QWidget *CompactRoomItemWidget::createStatusWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    Model *model = viewContext->model();
    const Room room = model->engine()->roomEngine()->findRoomByRoomId(roomId);
    if (room.roomType() == RoomType::Public) {
        auto *indicator = new InRoomOnlineUsersCountIndicatorWidget(roomId, model, parent);
        indicator->refresh();
        return indicator;
    }
    const FlatSet<qint64> userIds = model->engine()->userToRoomRelationEngine()->userIdsByRoomId(roomId);
    if (userIds.size() == 2) {
        const qint64 first = *userIds.begin();
        // With my id 7, a set holding 3 and 7 gives 3 at once, while one holding 7 and 9 starts
        // with my own id and gives the second, 9. The size check above makes the second element
        // certain to exist.
        const qint64 peer = first != model->myUserId() ? first : *(userIds.begin() + 1);
        return new UserPresenceIndicatorWidget(peer, viewContext, parent);
    }
    // A room with another number of members is logged and gets an empty widget in place of the
    // indicator.
    qCritical().noquote() << "Only 2 users expected in a private room, but found" << userIds.size();
    return new QWidget(parent);
}

bool CompactRoomItemWidget::isCurrentRoomHighlightingRequired() const
{
    return isCurrentRoomHighlighted(m_roomId, m_viewContext);
}

void CompactRoomItemWidget::setCurrentRoom()
{
    m_viewContext->showRoom(m_roomId);
}

// Switches the row between its search and normal looks. The search counter is only hidden here and
// the unread button is never shown here, so making them visible is left to those widgets.
void CompactRoomItemWidget::updateState()
{
    if (isRoomsSearchActive(m_viewContext)) {
        m_intercomSummary->hide();
        // Auto-hiding is on only outside a search; during one the button is hidden outright,
        // whatever its count.
        m_unread->setAutoHideOnZeroCount(false);
        m_unread->hide();
    } else {
        m_intercomSummary->setVisible(isRoomIntercomActive(m_roomId, m_viewContext));
        m_searchEntries->hide();
        m_unread->setAutoHideOnZeroCount(true);
    }
    update();
}

void CompactRoomItemWidget::onModelEvent(const ModelEvent &event)
{
    // The type is tested before the cast, which is itself unchecked. An intercom change matters
    // only to the row of its room, but a change of the search criteria concerns every row.
    if ((event.type() == ModelEventType::RoomIntercomSummaryChanged
         && static_cast<const RoomIntercomSummaryChangedModelEvent &>(event).roomId() == m_roomId)
        || event.type() == ModelEventType::RoomsSearchCriteriaChanged)
        updateState();
}

void CompactRoomItemWidget::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const qint64 oldId = MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_currentRoomId;
    const qint64 newId = MainWidgetUiConfig::getFrom(event.newConfigSections()).m_currentRoomId;
    // Profile updates also come for other settings, so only the rows that lose or gain the current
    // room react: on a move from room 5 to room 7, rows 5 and 7 are recoloured and row 9 is left
    // alone.
    if (oldId != newId && (oldId == m_roomId || newId == m_roomId))
        adjustColors();
}

void CompactRoomItemWidget::adjustColors()
{
    // The highlighted current room takes white text in the light mode too.
    const bool isWhite =
        isCurrentRoomHighlightingRequired() || PaletteConfig::getFrom(ApplicationConfig::global()).m_isDarkMode;
    QColor color = isWhite ? QColor(Qt::white) : QColor(Qt::black);
    m_name->setTextColor(color);
    // Alpha 128 of 255 makes the time about half as strong as the name, which already has the
    // opaque colour.
    color.setAlpha(128);
    m_time->setTextColor(color);
    update();
}

// Rebuilds the highlight and returns whether the room matches the search, by its name or else by
// its messages. Without an active search it just clears the highlight and returns false.
bool CompactRoomItemWidget::updateSearchEntries()
{
    // Cleared first, since a position found in an earlier name or for an earlier phrase may no
    // longer fit.
    m_name->setTextHighlights({});
    if (!isRoomsSearchActive(m_viewContext))
        return false;
    const QString &phrase = m_viewContext->model()->roomPool()->roomsSearchPhrase();
    // Only the first occurrence is marked, ignoring case: "dev" in "My Dev room" is found at 3 and
    // marked for 3 characters.
    const int position = int(m_name->text().indexOf(phrase, 0, Qt::CaseInsensitive));
    if (position >= 0) {
        TextHighlight highlight;
        highlight.setTextStart(position);
        highlight.setTextLength(int(phrase.size()));
        highlight.setTextBackgroundColor(MPalette::instance(this)->highlightSearch(false));
        m_name->setTextHighlights({highlight});
        return true;
    }
    // Reached only when the name does not match; hits in the room's messages still make it a
    // match, without a highlight.
    return m_viewContext->model()->roomPool()->getOrCreateCRoom(m_roomId)->textMessageSearch()->searchResultsCount() > 0;
}

QColor CompactRoomItemWidget::backgroundColor() const
{
    return roomItemBackground(m_roomId, m_viewContext, this);
}

void CompactRoomItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepted without further action, so that the double click does not travel on to the parent
    // widget.
    event->accept();
}

void CompactRoomItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A QRect built from two points includes both corners, so the last column and row stay
    // unpainted: a row of 200 by 30 is filled for 199 by 29.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)), backgroundColor());
}

void CompactRoomItemWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted even when there is no menu maker, so the parent does not get the request in that
    // case either.
    event->accept();
    if (MenuMaker *menuMaker = m_viewContext->menuMaker())
        menuMaker->popupRoomContextMenu(m_roomId);
}

} // namespace navigation_pane_impl
