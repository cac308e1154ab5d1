/*
 * Paints a note whose child widgets are built late. The constructor only connects signals and the
 * right click; ensureInitialized() adds the children on the first show event or, when a paint
 * comes earlier, from a zero timer. paintEvent() draws the frame and, once the layout exists, the
 * message text in the area that textRect() finds below the children. Engine updates and accent
 * changes merely request a repaint, which reads the current state again. A drag leaves the note as
 * a signal, after a permission check.
 */
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "EntityAccents.h"
#include "Model.h"
#include "SetIssueAssigneesButton.h"
#include "SetIssueStatusButton.h"
#include "SetIssueTypeButton.h"
#include "SetTextMessagePriorityButton.h"
#include "TextMessageEngine.h"
#include "TextMessageUtil.h"
#include "ViewContext.h"
#include "ViewUtil.h"
#include "dpi/DpiInfo.h"
#include "impl/column_rack/sticky_note_widget/CreatorUserWidget.h"
#include "impl/column_rack/sticky_note_widget/ShowInRoomLabel.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteContextMenu.h"
#include "palette/MPalette.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/base/DragGestureWatcher.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace task_board_view_impl {

StickyNoteWidget::StickyNoteWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    const DpiInfo dpi(this);
    // The frame is drawn inside the contents rectangle, so these margins leave a bare strip of 2
    // dips above and below it.
    setContentsMargins(0, dpi.dipToLogicalY(2), 0, dpi.dipToLogicalY(2));
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &StickyNoteWidget::onEngineEvent);
    m_entityAccents = EntityAccents::instance(viewContext);
    connect(m_entityAccents, &EntityAccents::entityAccentChanged, this, &StickyNoteWidget::onEntityAccentChanged);
    auto *clickWatcher = new MouseClickWatcher(this);
    connect(clickWatcher, &MouseClickWatcher::mouseRightButtonClicked, this,
            [this] { StickyNoteContextMenu::popup(m_textMessageId, m_viewContext, this); });
}

// m_entityAccents is a QPointer: it is null when the accents object was destroyed first, and that
// object's connections went with it.
StickyNoteWidget::~StickyNoteWidget()
{
    // A context menu among the children ends its accent while they are destroyed, after
    // this class is gone.
    if (m_entityAccents)
        disconnect(m_entityAccents, nullptr, this, nullptr);
}

// The layout doubles as the flag, so ensureInitialized() must install one or each paint would
// schedule another attempt.
bool StickyNoteWidget::isInitialized() const
{
    return layout() != nullptr;
}

// Lets a paint finish before children are added. Several paints before the timer fires share one
// timer, and the timer does nothing once the note, its context object, is destroyed. If a show
// event has built the children meanwhile, ensureInitialized() returns at once.
void StickyNoteWidget::ensureInitializedLater()
{
    if (m_isInitializationPending)
        return;
    m_isInitializationPending = true;
    QTimer::singleShot(0, this, [this] {
        m_isInitializationPending = false;
        ensureInitialized();
    });
}

void StickyNoteWidget::ensureInitialized()
{
    if (isInitialized())
        return;
    const DpiInfo dpi(this);
    // The watcher is created here and not in the constructor, so a note reports no drags before
    // its children exist.
    auto *dragWatcher = new DragGestureWatcher(this);
    connect(dragWatcher, &DragGestureWatcher::dragStarted, this, &StickyNoteWidget::onDragStarted);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(6), dpi.dipToLogicalX(12),
                               dpi.dipToLogicalY(6));
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(new ShowInRoomLabel(m_textMessageId, m_viewContext, this), 0, Qt::AlignLeft);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(new CreatorUserWidget(m_textMessageId, m_viewContext, this));
    header->addSpacing(dpi.dipToLogicalX(4));
    header->addWidget(new text_message_view_kit::SetIssueTypeButton(m_textMessageId, m_viewContext, this));
    header->addWidget(new text_message_view_kit::SetIssueStatusButton(m_textMessageId, m_viewContext, this));
    header->addWidget(new text_message_view_kit::SetTextMessagePriorityButton(m_textMessageId, m_viewContext, this));
    header->addStretch(1);
    header->addWidget(new text_message_view_kit::SetIssueAssigneesButton(m_textMessageId, m_viewContext, this), 0,
                      Qt::AlignRight | Qt::AlignVCenter);
    layout->addLayout(header);
    layout->addStretch(1);

    // The buttons sit in a nested layout, but their parent is the note itself, so a search of the
    // direct children finds them.
    for (MButton *button : findChildren<MButton *>(QString(), Qt::FindDirectChildrenOnly))
        button->setTextVisible(false);
    update();
}

bool StickyNoteWidget::event(QEvent *event)
{
    // A layout request can mean that the children take more or less height, which moves the top of
    // the text area, so the text needs a repaint.
    if (event->type() == QEvent::Show)
        ensureInitialized();
    else if (event->type() == QEvent::LayoutRequest)
        update();
    return QWidget::event(event);
}

void StickyNoteWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    m_viewContext->showTextMessageInRoom(m_textMessageId);
}

// Although const, this may lay out the children: their geometry is read below and would be stale
// if the note was resized and the layout has not run yet.
QRect StickyNoteWidget::textRect() const
{
    QRect rect = contentsRect();
    if (QLayout *layout = this->layout()) {
        if (layout->geometry() != rect)
            layout->setGeometry(rect);
        rect = rect.marginsRemoved(layout->contentsMargins());
    }
    QRect childrenRect;
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Children made after the note was shown are shown by their layout a little later.
        if (!child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            childrenRect = childrenRect.united(child->geometry());
    }
    // QRect::bottom() is the last row inside the rectangle, so the text starts one row further
    // down. Without visible children the rectangle is invalid and the top stays.
    if (childrenRect.isValid())
        rect.setTop(childrenRect.bottom() + 1);
    const int lineHeight = std::max(1, fontMetrics().height());
    // With 70 free rows and a line height of 16, 70 % 16 = 6 rows are cut off and 64 remain, which
    // is four whole lines. With less than one line free the height becomes 0.
    const int available = std::max(0, rect.bottom() - rect.top() + 1);
    rect.setBottom(rect.top() + (available - available % lineHeight) - 1);
    return rect;
}

void StickyNoteWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (QLayout *layout = this->layout(); layout && layout->geometry() != contentsRect())
        layout->setGeometry(contentsRect());

    const MPalette *palette = MPalette::instance(this);
    const qreal radius = DpiInfo(this).dipToLogicalX(6);
    painter.save();
    painter.setBrush(palette->qpalette().color(QPalette::Base));
    QPen pen(palette->isDark() ? QColor(255, 255, 255, 21) : QColor(0, 0, 0, 21));
    // One device pixel: at a pixel ratio of 2 the width is 0.5 logical units.
    pen.setWidthF(1.0 / devicePixelRatioF());
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    // Moves the outline inwards so that it is not cut at the edge. At ratios 1 and 2 the width
    // rounds to 1 and h is 0.5; at ratio 3 it rounds to 0 and the outline is not moved.
    const qreal h = qRound(pen.widthF()) * 0.5;
    const QRectF contents = contentsRect();
    painter.drawRoundedRect(contents.adjusted(h, h, -h, -h), radius, radius);
    painter.restore();

    // This pass shows the bare frame; ensureInitialized() ends with update(), which brings the
    // paint with the text.
    if (!isInitialized()) {
        ensureInitializedLater();
        return;
    }
    Engine *engine = m_viewContext->model()->engine();
    const TextMessage message = engine->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    if (message.isNull())
        return;
    const TextMessageUtil util(engine);
    const QString text =
        util.convertUserTagsToUserNames(util.textMessagePlainText(message, true, true, false), nullptr, nullptr);
    const QRect area = textRect();
    painter.save();
    painter.setClipRect(area);
    painter.setPen(palette->qpalette().color(QPalette::Text));
    painter.drawText(area, text, QTextOption());
    painter.restore();

    if (EntityAccents::instance(m_viewContext)->isEntityAccented(EntityType::TextMessage, m_textMessageId)) {
        // The painter is ended before the widget is handed on, since a widget can have just one
        // active painter at a time.
        painter.end();
        ViewUtil::drawAccentRect(this, contentsMargins());
    }
}

void StickyNoteWidget::onDragStarted(const QPoint &mousePressPos)
{
    // Asked once for this drag and gone with it.
    const SetIssuePropertyPermissionWatcher watcher(m_textMessageId, m_viewContext->model()->myUserId(),
                                                    m_viewContext->model()->engine(), nullptr);
    if (watcher.permission().isGranted())
        emit dragStarted(m_textMessageId, mousePressPos);
}

void StickyNoteWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    const auto &messages = static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages();
    // The binary search needs the event's messages in ascending order of id. For note 10 among the
    // ids 3, 8 and 12 it stops at 12, and the comparison of ids below rejects that.
    const auto it = std::lower_bound(messages.begin(), messages.end(), m_textMessageId,
                                     [](const TextMessage &m, qint64 id) { return m.textMessageId() < id; });
    if (it != messages.end() && it->textMessageId() == m_textMessageId)
        update();
}

void StickyNoteWidget::onEntityAccentChanged(EntityType entityType, qint64 entityId)
{
    if (entityType == EntityType::TextMessage && entityId == m_textMessageId)
        update();
}

} // namespace task_board_view_impl
