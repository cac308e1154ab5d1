/*
 * Builds a clickable bar about a message's comments and keeps it current. Engine events lead to
 * refresh, which reads the count and pictures anew, or to adjustPalette when the message itself
 * was updated. The bar carries its own palette, whose scheme follows the parent's palette and the
 * message type. That palette's changes and the watcher's mouse signals meet in adjustColors, which
 * sets the contrast of the parts and repaints.
 */
#include "impl/bubble_widget/OpenDiscussionWidget.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "OverlappingUserPicturesWidget.h"
#include "TextMessageEngine.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/Util.h"
#include "impl/bubble_widget/UnreadCommentsIndicatorButton.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace text_message_widget_impl {

namespace {

const QColor OwnPaletteTone(0x808080);

} // namespace

OpenDiscussionWidget::OpenDiscussionWidget(TextMessageWidgetNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
{
    m_unreadCommentsButton = new UnreadCommentsIndicatorButton(m_needs, this);
    m_arrowIcon = new SvgIconWidget(Glyphs::arrowRight(), this);
    m_commentsLabel = new MLabel(this);
    m_userPictures = new OverlappingUserPicturesWidget(m_needs->viewContext(), this);

    auto *watcher = new MouseClickWatcher(this);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &OpenDiscussionWidget::onClicked);
    connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, &OpenDiscussionWidget::adjustColors);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, &OpenDiscussionWidget::adjustColors);

    m_palette = new MPalette(this);
    m_palette->setInstanceOn(this);
    connect(m_palette, &MPalette::changed, this, &OpenDiscussionWidget::adjustColors);
    // The scheme comes from the parent's palette, not from m_palette, which is itself set from the
    // answer. The connection stays with the instance found for this parent.
    connect(MPalette::instance(parent), &MPalette::changed, this, &OpenDiscussionWidget::adjustPalette);
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &OpenDiscussionWidget::onEngineEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The child widgets must exist by now, since the layout and the colour methods use them
    // without null checks.
    layoutControls();
    adjustPalette();
    adjustColors();
    refresh();
}

void OpenDiscussionWidget::layoutControls()
{
    m_arrowIcon->setSizeHintInDip(QSize(20, 20));
    // A widget takes one layout at a time, so the old one has to go before a new one is installed.
    // The children stay, as they belong to this widget and not to the layout. On the first call
    // there is nothing to delete.
    delete layout();
    const DpiInfo dpiInfo(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(dpiInfo.dipToLogicalMargins(3, 6, 0, 4));
    row->setSpacing(dpiInfo.dipToLogicalX(4));
    row->addWidget(m_userPictures, 0, Qt::AlignVCenter);
    row->addSpacing(dpiInfo.dipToLogicalX(5));
    row->addWidget(m_commentsLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_unreadCommentsButton, 0, Qt::AlignVCenter);
    row->addStretch(0);
    row->addWidget(m_arrowIcon, 0, Qt::AlignVCenter);
}

void OpenDiscussionWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        layoutControls();
}

void OpenDiscussionWidget::adjustPalette()
{
    const TextMessage message = Util::textMessage(m_needs);
    const bool isDark = MPalette::instance(parentWidget())->isDark()
        || message.textMessageType() == TextMessageType::Meeting;
    if (isDark)
        m_palette->setDarkColors(OwnPaletteTone);
    else
        m_palette->setLightColors(OwnPaletteTone);
}

void OpenDiscussionWidget::adjustColors()
{
    // A press that has left the bar still counts as active. Active parts get contrast level 0,
    // resting ones level 1.
    const auto *watcher = findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly);
    const bool isActive = watcher && (watcher->isMouseOverTarget() || watcher->isLeftMouseButtonPressed());
    const int level = isActive ? 0 : 1;
    m_arrowIcon->setContrastLevel(level);
    m_commentsLabel->setTextContrastLevel(level);
    update();
}

void OpenDiscussionWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_palette->text(1));
    // The pen is centred on y = 0, so the upper half of its width falls outside the widget.
    painter.drawLine(QPointF(0, 0), QPointF(width(), 0));
}

// Both values are read from the local data instead of being counted up or down, so repeated calls
// do no harm.
void OpenDiscussionWidget::refresh()
{
    m_commentsLabel->setText(Msg::commentsCount(Util::commentsCount(m_needs)));
    m_userPictures->setUserIds(
        Util::engine(m_needs)->textMessageEngine()->discussionUserIdsByTopLevelTextMessageId(m_needs->textMessageId()));
}

void OpenDiscussionWidget::onClicked()
{
    m_needs->viewContext()->openDiscussion(m_needs->textMessageId(), OpenDiscussionPosition::Bottom);
}

void OpenDiscussionWidget::onEngineEvent(const EngineEvent &event)
{
    // The casts are unchecked: the event type must match the class it is cast to.
    switch (event.type()) {
    case EngineEventType::TextMessagesCreated:
        handle(static_cast<const TextMessagesCreatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessagesUpdated:
        handle(static_cast<const TextMessagesUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessageDeleted:
        handle(static_cast<const TextMessageDeletedEngineEvent &>(event));
        break;
    default:
        break;
    }
}

void OpenDiscussionWidget::handle(const TextMessagesCreatedEngineEvent &event)
{
    for (const TextMessage &created : event.textMessages()) {
        if (created.parentTextMessageId() == m_needs->textMessageId()) {
            // One refresh covers the whole batch: three new comments in one event cause a single
            // reading.
            refresh();
            return;
        }
    }
}

void OpenDiscussionWidget::handle(const TextMessagesUpdatedEngineEvent &event)
{
    // An update of the message can change its type, and with it the scheme; the comments are not
    // read again here.
    if (event.textMessages().containsByTextMessageId(m_needs->textMessageId()))
        adjustPalette();
}

void OpenDiscussionWidget::handle(const TextMessageDeletedEngineEvent &event)
{
    if (event.deletedTextMessage().parentTextMessageId() == m_needs->textMessageId())
        refresh();
}

} // namespace text_message_widget_impl
