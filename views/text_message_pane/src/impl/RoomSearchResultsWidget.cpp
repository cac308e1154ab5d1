/*
 * Shows the position among the room's search hits and lets two arrows step through them with
 * wrap-around. The widget holds no index or count of its own: the handlers read both from the
 * room's search object. An arrow click stores the new index there and then asks the view context
 * to show that hit. The counter is rewritten in updateFromModel, which runs at construction and on
 * search events of this room.
 */
#include "impl/RoomSearchResultsWidget.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "image/PainterUtil.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"
#include "search/TextMessageSearchTypes.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QPainter>

namespace text_message_pane_impl {

RoomSearchResultsWidget::RoomSearchResultsWidget(ViewContext *viewContext, qint64 roomId, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
    , m_counterLabel(new MLabel(this))
    , m_upButton(new MButton(Glyphs::arrowUp(), this))
    , m_downButton(new MButton(Glyphs::arrowDown(), this))
{
    auto *title = new MLabel(TrCommon::search() + QLatin1Char(':'), this);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_counterLabel);
    layout->addWidget(m_upButton);
    layout->addWidget(m_downButton);

    // Sets text and visibility once by hand, so a widget created while a search has hits doesn't
    // wait for the next event.
    updateFromModel();

    connect(m_upButton, &MButton::clicked, this, &RoomSearchResultsWidget::onPrevSearchResultButtonClicked);
    connect(m_downButton, &MButton::clicked, this, &RoomSearchResultsWidget::onNextSearchResultButtonClicked);
    connect(m_viewContext->model(), &Model::modelEvent, this, &RoomSearchResultsWidget::onModelEvent);
}

TextMessageSearch *RoomSearchResultsWidget::search() const
{
    return m_viewContext->model()->roomPool()->getOrCreateCRoom(m_roomId)->textMessageSearch();
}

void RoomSearchResultsWidget::updateFromModel()
{
    const TextMessageSearch *s = search();
    const qint64 count = s->searchResultsCount();
    // The stored index starts at zero, the shown one at one: index 2 of 7 hits reads "3/7".
    m_counterLabel->setText(
        QStringLiteral("%1/%2").arg(QString::number(s->currentSearchResultIndex() + 1), QString::number(count)));
    setVisible(count > 0);
}

void RoomSearchResultsWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::TextMessageSearchChanged)
        return;
    // The cast relies on the type check above.
    if (static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId() == m_roomId)
        updateFromModel();
}

// Hits count from the newest message, so going up to an older one raises the index. Past the
// oldest it wraps: with 5 hits, index 4 gives 5 and becomes 0.
void RoomSearchResultsWidget::onPrevSearchResultButtonClicked()
{
    TextMessageSearch *s = search();
    const qint64 next = s->currentSearchResultIndex() + 1;
    s->setCurrentSearchResultIndex(next >= s->searchResultsCount() ? 0 : next);
    requestCurrentSearchResultShow();
}

// The mirror of the up arrow: with 5 hits, index 0 gives -1 and becomes 4.
void RoomSearchResultsWidget::onNextSearchResultButtonClicked()
{
    TextMessageSearch *s = search();
    const qint64 next = s->currentSearchResultIndex() - 1;
    s->setCurrentSearchResultIndex(next < 0 ? s->searchResultsCount() - 1 : next);
    requestCurrentSearchResultShow();
}

// The entity type decides which result class the pointer may be cast to. For a file name hit the
// entity id is the attachment's, so the message id is read separately.
void RoomSearchResultsWidget::requestCurrentSearchResultShow() const
{
    const TextMessageSearch *s = search();
    const TextMessageSearchResult *result = s->searchResultAt(s->currentSearchResultIndex());
    if (!result)
        return;
    if (result->entityType() == TextMessageSearchEntityType::TextMessageContent) {
        const auto *hit = static_cast<const TextMessageSearchTextMessageContentResult *>(result);
        m_viewContext->showTextMessageInRoomWithTextPosition(hit->entityId(), int(hit->startPosition()));
    } else if (result->entityType() == TextMessageSearchEntityType::AttachmentFileName) {
        const auto *hit = static_cast<const TextMessageSearchAttachmentFileNameResult *>(result);
        m_viewContext->showAttachmentInRoom(hit->textMessageId(), hit->entityId());
    } else if (result->entityType() == TextMessageSearchEntityType::TextMessageId) {
        m_viewContext->showTextMessageInRoom(result->entityId());
    }
}

void RoomSearchResultsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->isDark() ? palette->bg(2) : palette->bg(0));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), &painter);
}

} // namespace text_message_pane_impl
