/*
 * Builds the strip at the top of a room and rearranges it as the room's state changes. The lasting
 * controls are made once in the constructor, while the discussion label and the intercom tool bar
 * come and go. Call events lead to checkIntercomToolBar(), the owner calls
 * setParentTextMessageId(), and both end in relayout() when something changed, which builds a new
 * layout from whatever members exist then. A carousel among the ancestors gives the strip its
 * smaller page form and a back button on the main thread too.
 */
#include "impl/RoomToolBarImpl.h"

#include "CallButton.h"
#include "IntercomToolBar.h"
#include "MenuMaker.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomDisplayNameLabel.h"
#include "RoomPictureWidget.h"
#include "RoomPool.h"
#include "ShareScreenAction.h"
#include "TextMessageTextLabel.h"
#include "ToggleIntercomToolBarButton.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "image/PainterUtil.h"
#include "impl/ToggleRoomSideBarAction.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/carousel/CarouselWidget.h"

#include <QBoxLayout>
#include <QPainter>

namespace room_tool_bar_impl {

namespace {

// Starts at the parent and returns the nearest carousel. The answer follows the current parent
// chain, so it is looked up again for each layout rather than stored.
CarouselWidget *findCarouselAncestor(const QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto *carousel = qobject_cast<CarouselWidget *>(w))
            return carousel;
    return nullptr;
}

// The side bar lives in a module above this one: it is recognised by its class name.
bool hasRoomSideBarAncestor(const QWidget *widget)
{
    // inherits() also matches base classes, so a RoomSideBarImpl is found by the name of its base.
    // Renaming RoomSideBar would break this check without a compile error.
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (w->inherits("RoomSideBar"))
            return true;
    return false;
}

} // namespace

// The parent has to be the real one already: whether the strip gets a side-bar button is decided
// here once, and a later move to another parent does not change it.
RoomToolBarImpl::RoomToolBarImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : RoomToolBar(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_backButton(new MButton(Glyphs::arrowLeft(), this))
    , m_roomPictureWidget(new RoomPictureWidget(roomId, viewContext, this))
    , m_roomDisplayNameLabel(new RoomDisplayNameLabel(roomId, viewContext, this))
    , m_intercomButton(new ToggleIntercomToolBarButton(roomId, viewContext, this))
    , m_callButton(new CallButton(roomId, viewContext, this))
    , m_shareScreenButton(new MButton(ShareScreenAction::instance(roomId, viewContext), this))
{
    auto *watcher = new MouseClickWatcher(m_roomPictureWidget);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    watcher->setMouseOverTargetCursor(QCursor(Qt::PointingHandCursor));
    // Without a menu maker in the view context, a click on the picture does nothing.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] {
        if (MenuMaker *menuMaker = m_viewContext->menuMaker())
            menuMaker->popupRoomMenuPane(m_roomId);
    });
    connect(watcher, &MouseClickWatcher::mouseRightButtonClicked, this, [this] {
        if (MenuMaker *menuMaker = m_viewContext->menuMaker())
            menuMaker->popupRoomContextMenu(m_roomId);
    });
    m_roomPictureWidget->setCursor(Qt::PointingHandCursor);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // A tool bar that heads a side bar page gets no button for opening the side bar it already
    // belongs to.
    if (!hasRoomSideBarAncestor(this)) {
        m_sideBarAction = new ToggleRoomSideBarAction(roomId, viewContext, this);
        m_sideBarButton = new MButton(m_sideBarAction, this);
        connect(m_sideBarAction, &ToggleRoomSideBarAction::sideBarPageRequested, this,
                &RoomToolBar::roomSideBarPageRequested);
    }
    connect(viewContext->model(), &Model::modelEvent, this, &RoomToolBarImpl::onModelEvent);
    connect(m_backButton, &MButton::clicked, this, &RoomToolBar::backButtonClicked);

    // The intercom button styles itself by my call state.
    for (MButton *button : findChildren<MButton *>())
        if (button != m_intercomButton)
            button->setStyle(MButtonStyleRound::global());

    // Starts on the main thread and makes the first layout. checkIntercomToolBar() then makes a
    // second one if my user is already on the line.
    setParentTextMessageId(-1);
    checkIntercomToolBar();
}

void RoomToolBarImpl::onModelEvent(const ModelEvent &event)
{
    // The type is tested first because the cast is valid only for this event. Changes in other
    // rooms are ignored.
    if (event.type() == ModelEventType::CallPeersChanged
        && static_cast<const CallPeersChangedModelEvent &>(event).roomId() == m_roomId)
        checkIntercomToolBar();
}

void RoomToolBarImpl::checkIntercomToolBar()
{
    Model *model = m_viewContext->model();
    const bool onTheLine = model->roomPool()
                               ->getOrCreateCRoom(m_roomId)
                               ->callPeers()
                               ->findByUserId(model->myUserId())
                               .callState()
                               .isOnTheLine();
    // Acts only when my call state and the presence of the bar disagree, so events about other
    // users neither recreate the bar nor lay the strip out again.
    if (onTheLine && !m_intercomToolBar) {
        m_intercomToolBar = IntercomToolBar::createImpl(m_roomId, m_viewContext, this);
        relayout();
    } else if (!onTheLine && m_intercomToolBar) {
        // Deleted at once rather than later: the QPointer is null straight away, and relayout()
        // arranges the strip without the bar.
        delete m_intercomToolBar.data();
        relayout();
    }
}

void RoomToolBarImpl::setParentTextMessageId(qint64 parentTextMessageId)
{
    const bool inDiscussion = parentTextMessageId > 0;
    m_roomDisplayNameLabel->setInDiscussionDisplayMode(inDiscussion);
    // An old label goes even when one discussion replaces another. The QPointer becomes null with
    // it, which relayout() reads as being on the main thread.
    delete m_discussionLabel;
    if (inDiscussion) {
        m_discussionLabel = new text_message_view_kit::TextMessageTextLabel(parentTextMessageId, m_viewContext, this);
        m_discussionLabel->setTextElidingEnabled(true);
        m_discussionLabel->setTextContrastLevel(1);
        m_backButton->setVisible(true);
    } else {
        // On the main thread there is something to go back to only when the room is a page of a
        // carousel.
        m_backButton->setVisible(findCarouselAncestor(this) != nullptr);
    }
    relayout();
}

void RoomToolBarImpl::relayout()
{
    const DpiInfo dpi(this);
    const bool underCarousel = findCarouselAncestor(this) != nullptr;
    // Compact means that a second line needs room: under a carousel the discussion title,
    // otherwise the intercom tool bar. On the line in a room widget of its own, the strip is 90
    // dip high with a 42 dip picture; off the line both are 60.
    const bool compact = underCarousel ? m_discussionLabel != nullptr : m_intercomToolBar != nullptr;
    // Under a carousel no fixed height is set, and the layout's size hint decides.
    if (!underCarousel)
        setFixedHeight(dpi.dipToLogicalY(m_intercomToolBar ? 90 : 60));

    if (m_discussionLabel) {
        // Taken afresh from the strip's own font each time, so that repeated layouts do not shrink
        // the label step by step.
        QFont font = this->font();
        if (compact)
            FontUtil::stepFontSize(-1, &font, this);
        m_discussionLabel->setFont(font);
    }

    const bool small = compact || underCarousel;
    m_roomPictureWidget->setFixedSize(dpi.dipToLogicalSize(small ? 42 : 60));
    m_roomPictureWidget->setPaddingInDip(small ? 6 : 8);

    // Qt refuses a new layout while the widget still has one. Deleting the old one takes its
    // nested layouts and spacers along but leaves the controls, which are children of the strip.
    delete layout();
    QLayout *row = createUpperControlsLayout();
    if (underCarousel)
        row->setContentsMargins(0, 0, 0, dpi.dipToLogicalY(2));
    if (m_intercomToolBar) {
        auto *column = new QVBoxLayout();
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addLayout(row);
        // The stretch keeps the controls at the top and the intercom tool bar at the bottom edge.
        column->addStretch();
        column->addWidget(m_intercomToolBar);
        setLayout(column);
    } else {
        setLayout(row);
    }
}

// Returns a row without a parent, which relayout() must install or nest. It may run any number of
// times, as it only places existing widgets.
QLayout *RoomToolBarImpl::createUpperControlsLayout()
{
    const int s = DpiInfo(this).dipToLogicalX(8);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_backButton, 0, Qt::AlignVCenter);
    row->addWidget(m_roomPictureWidget, 0, Qt::AlignVCenter);
    row->addSpacing(s);

    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(m_roomDisplayNameLabel, 0, Qt::AlignVCenter);
    if (m_discussionLabel)
        column->addWidget(m_discussionLabel, 0, Qt::AlignVCenter);
    column->addStretch();
    // With stretch 1 against 0 for the spacer after it, the title column takes the spare width and
    // pushes the buttons to the right.
    row->addLayout(column, 1);
    row->addStretch();

    row->addWidget(m_intercomButton, 0, Qt::AlignVCenter);
    row->addSpacing(s);
    row->addWidget(m_callButton, 0, Qt::AlignVCenter);
    row->addSpacing(s);
    row->addWidget(m_shareScreenButton, 0, Qt::AlignVCenter);
    row->addSpacing(s);
    // The button brings its own spacing, so the row ends with the same 8 dip gap with or without
    // it.
    if (m_sideBarButton) {
        row->addWidget(m_sideBarButton, 0, Qt::AlignVCenter);
        row->addSpacing(s);
    }
    return row;
}

void RoomToolBarImpl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->bg(2));
    // With the intercom tool bar at the bottom of the strip, the separator line is left out.
    if (!m_intercomToolBar)
        PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::BottomEdge, &painter);
}

} // namespace room_tool_bar_impl
