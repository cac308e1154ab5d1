/*
 * Builds one room entry from child widgets and keeps its visibility, colours and search highlight
 * in step with the model, the profile and the palette. Signals lead to three separate updates:
 * updateState picks the child widgets to show, adjustColors sets the text colours, and
 * updateSearchEntries marks the search phrase in the name. The background is not stored but worked
 * out again at each paint, so a change of state needs no more than update() to show. A left click
 * or a double click asks the view context to show the room.
 */
#include "impl/RoomItemWidget.h"
#include "RoomIntercomSummaryWidget.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "MenuMaker.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomDisplayNameLabel.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "RoomPictureWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/LastTextMessageTextLabel.h"
#include "impl/LastTextMessageTimeLabel.h"
#include "impl/RoomItemWidgetCommon.h"
#include "impl/SearchEntriesCountIndicatorWidget.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace navigation_pane_impl {

RoomItemWidget::RoomItemWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    // The child widgets are created before the room is looked up, so the accessors return real
    // widgets even when the constructor returns early for an unknown room.
    Model *model = viewContext->model();
    m_picture = new RoomPictureWidget(roomId, viewContext, this);
    m_name = new RoomDisplayNameLabel(roomId, viewContext, this);
    m_time = new LastTextMessageTimeLabel(roomId, model, this);
    m_preview = new LastTextMessageTextLabel(roomId, model, this);
    m_searchEntries = new SearchEntriesCountIndicatorWidget(roomId, model, this);
    m_intercomSummary = new RoomIntercomSummaryWidget(roomId, model, this);
    m_intercomSummary->setObjectName(QStringLiteral("intercomSummary"));
    m_picture->setFixedSize(DpiInfo(this).dipToLogical(QSize(62, 62)));

    MouseClickWatcher *clickWatcher = createRoomItemClickWatcher(this);
    clickWatcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { setCurrentRoom(); });

    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    if (model->engine()->roomEngine()->findRoomByRoomId(roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }

    connect(viewContext->profile(), &Profile::profileUpdated, this, &RoomItemWidget::onProfileUpdated);
    connect(model, &Model::modelEvent, this, &RoomItemWidget::onModelEvent);
    connect(MPalette::global(), &MPalette::changed, this, &RoomItemWidget::adjustColors);
    connect(MPalette::instance(this), &MPalette::changed, this, &RoomItemWidget::updateSearchEntries);
    // The name arrives after construction; its highlight follows it.
    connect(m_name, &MLabel::textChanged, this, &RoomItemWidget::updateSearchEntries);

    // The layout comes first, then the colours and the visible set; the highlight is set last and
    // again whenever the name's text changes.
    layoutControls();
    adjustColors();
    updateState();
    EntityAccents::instance(viewContext)->registerAccentedWidget(EntityType::Room, roomId, this);
    updateSearchEntries();
}

void RoomItemWidget::layoutControls()
{
    const DpiInfo dpi(this);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(dpi.dipToLogical(QMargins(0, 0, 10, 0)));
    outer->setSpacing(0);
    outer->addWidget(m_picture, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, dpi.dipToLogicalY(10), 0, dpi.dipToLogicalY(10));
    column->setSpacing(0);
    // A row starts without a parent; addLayout hands it to the column, and the column in turn to
    // the outer layout, which belongs to this widget.
    auto makeRow = [&](QWidget *left, QWidget *right) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(dpi.dipToLogicalX(2));
        row->addWidget(left, 0, Qt::AlignVCenter);
        row->addStretch(0);
        row->addWidget(right, 0, Qt::AlignVCenter);
        return row;
    };
    column->addStretch(1);
    column->addLayout(makeRow(m_name, m_time));
    column->addStretch(1);
    // Qt layouts give no space to hidden widgets, so the preview and the intercom summary can take
    // turns here without leaving a gap.
    column->addLayout(makeRow(m_preview, m_searchEntries));
    column->addWidget(m_intercomSummary);
    column->addStretch(1);
    outer->addLayout(column, 1);
}

bool RoomItemWidget::isCurrentRoomHighlightingRequired() const
{
    return isCurrentRoomHighlighted(m_roomId, m_viewContext);
}

void RoomItemWidget::setCurrentRoom()
{
    m_viewContext->showRoom(m_roomId);
}

void RoomItemWidget::updateState()
{
    // A search puts the preview first, even while the intercom is active. The hit counter is not
    // shown from here, because it shows itself when the room has hits; outside a search it is
    // hidden here.
    if (isRoomsSearchActive(m_viewContext)) {
        m_preview->show();
        m_intercomSummary->hide();
    } else {
        const bool isIntercomActive = isRoomIntercomActive(m_roomId, m_viewContext);
        m_preview->setVisible(!isIntercomActive);
        m_intercomSummary->setVisible(isIntercomActive);
        m_searchEntries->hide();
    }
    // The intercom state also tints the background, so a repaint is needed even if no child
    // changed its visibility.
    update();
}

void RoomItemWidget::onModelEvent(const ModelEvent &event)
{
    // Intercom events carry a room id and are filtered by it; the search phrase belongs to the
    // whole room pool, so its change concerns this widget whatever its room.
    if (event.type() == ModelEventType::RoomIntercomSummaryChanged) {
        if (static_cast<const RoomIntercomSummaryChangedModelEvent &>(event).roomId() == m_roomId)
            updateState();
    } else if (event.type() == ModelEventType::RoomsSearchCriteriaChanged) {
        updateState();
        updateSearchEntries();
    }
}

void RoomItemWidget::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const qint64 oldId = MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_currentRoomId;
    const qint64 newId = MainWidgetUiConfig::getFrom(event.newConfigSections()).m_currentRoomId;
    // Only the room that loses the highlight and the one that gains it need new colours: on a
    // change from 5 to 9, the widgets of rooms 5 and 9 react and that of room 7 does not.
    if (oldId != newId && (oldId == m_roomId || newId == m_roomId))
        adjustColors();
}

void RoomItemWidget::adjustColors()
{
    // White text is used on the highlight as well as in a dark palette; black is left for an
    // unhighlighted room in a light palette.
    const bool isWhite = isCurrentRoomHighlightingRequired() || MPalette::instance(this)->isDark();
    QColor color = isWhite ? QColor(Qt::white) : QColor(Qt::black);
    m_name->setTextColor(color);
    // The name has already received the opaque colour; the time and the preview get the same
    // colour at about half opacity (128 of 255).
    color.setAlpha(128);
    m_time->setTextColor(color);
    m_preview->setTextColor(color);
    update();
}

void RoomItemWidget::updateSearchEntries()
{
    // Clearing first means that both early returns below leave the name without a stale highlight.
    m_name->setTextHighlights({});
    if (!isRoomsSearchActive(m_viewContext))
        return;
    const QString &phrase = m_viewContext->model()->roomPool()->roomsSearchPhrase();
    // The first match alone is marked, ignoring case: in the name "Project Alpha" the phrase "alp"
    // gives position 8 and length 3. A name that is still empty gives -1.
    const int position = int(m_name->text().indexOf(phrase, 0, Qt::CaseInsensitive));
    if (position < 0)
        return;
    TextHighlight highlight;
    highlight.setTextStart(position);
    highlight.setTextLength(int(phrase.size()));
    highlight.setTextBackgroundColor(MPalette::instance(this)->highlightSearch(false));
    m_name->setTextHighlights({highlight});
}

QColor RoomItemWidget::backgroundColor() const
{
    return roomItemBackground(m_roomId, m_viewContext, this);
}

void RoomItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    m_viewContext->showRoom(m_roomId);
}

void RoomItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
}

void RoomItemWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // An accepted event is not passed on to the parent widget, so a context menu of the parent
    // does not open as well. This holds even when there is no menu maker.
    event->accept();
    if (MenuMaker *menuMaker = m_viewContext->menuMaker())
        menuMaker->popupRoomContextMenu(m_roomId);
}

} // namespace navigation_pane_impl
