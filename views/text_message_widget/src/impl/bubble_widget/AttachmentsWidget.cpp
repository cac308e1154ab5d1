/*
 * Keeps a column of attachment tiles in step with the engine's attachments of one message. The
 * layout itself is the list of tiles: lookups walk it, and no second list has to be kept in
 * agreement. The constructor and every attachment event run the same updateFromEngine(), which
 * drops stale tiles, then reuses, moves or creates the others in file name order.
 */
#include "impl/bubble_widget/AttachmentsWidget.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentSet.h"
#include "AttachmentWidget.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "TextMessageWidgetNeeds.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"

#include <QVBoxLayout>

#include <algorithm>

namespace text_message_widget_impl {

AttachmentsWidget::AttachmentsWidget(TextMessageWidgetNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
{
    setObjectName(QStringLiteral("text_message_widget_impl::AttachmentsWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalY(3));
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &AttachmentsWidget::onEngineEvent);
    updateFromEngine();
}

QList<AttachmentWidget *> AttachmentsWidget::attachmentWidgets() const
{
    QList<AttachmentWidget *> tiles;
    for (int i = 0; i < layout()->count(); ++i) {
        // The cast yields null for a layout item without a widget or with another kind of widget,
        // and such items are skipped.
        if (auto *tile = qobject_cast<AttachmentWidget *>(layout()->itemAt(i)->widget()))
            tiles.append(tile);
    }
    return tiles;
}

AttachmentWidget *AttachmentsWidget::findAttachmentWidgetByAttachmentId(qint64 attachmentId) const
{
    for (AttachmentWidget *tile : attachmentWidgets()) {
        if (tile->attachmentId() == attachmentId)
            return tile;
    }
    return nullptr;
}

// The point is in this widget's coordinates, as are the tiles' geometries. A point in the spacing
// between two tiles finds none.
AttachmentWidget *AttachmentsWidget::attachmentWidgetAt(const QPoint &point) const
{
    for (AttachmentWidget *tile : attachmentWidgets()) {
        if (tile->geometry().contains(point))
            return tile;
    }
    return nullptr;
}

void AttachmentsWidget::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    // The event's message is not compared with this one; an attachment change elsewhere just
    // repeats an update that alters nothing.
    case EngineEventType::AttachmentCreated:
    case EngineEventType::AttachmentUpdated:
    case EngineEventType::AttachmentDeleted:
        updateFromEngine();
        break;
    default:
        break;
    }
}

void AttachmentsWidget::updateFromEngine()
{
    auto *box = static_cast<QVBoxLayout *>(layout());
    const AttachmentSet attachments =
        Util::engine(m_needs)->attachmentEngine()->attachmentsByTextMessageId(m_needs->textMessageId());
    // Iterates over a separate list of tiles, so taking tiles out of the layout does not disturb
    // the loop.
    for (AttachmentWidget *tile : attachmentWidgets()) {
        if (attachments.findByAttachmentId(tile->attachmentId()).isNull()) {
            // The tile leaves the layout at once because deleteLater() keeps it alive until the
            // event loop runs; left in, it would still be found and counted in the positions
            // below. Hiding it removes it from view in the meantime.
            box->removeWidget(tile);
            tile->deleteLater();
            tile->hide();
        }
    }
    setHidden(attachments.attachments().isEmpty());
    if (attachments.attachments().isEmpty())
        return;
    QList<Attachment> sorted = attachments.attachments();
    // Attachments with equal file names keep the order they have in the set, so their tiles do not
    // swap on an update.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Attachment &a, const Attachment &b) { return a.fileName() < b.fileName(); });
    // After step i, positions 0 to i hold their final tiles. With tiles a and c and a new b, step
    // 1 inserts b, which pushes c to position 2, where step 2 leaves it alone.
    for (int i = 0; i < sorted.size(); ++i) {
        const qint64 attachmentId = sorted.at(i).attachmentId();
        AttachmentWidget *tile = findAttachmentWidgetByAttachmentId(attachmentId);
        if (tile) {
            if (box->indexOf(tile) != i) {
                box->removeWidget(tile);
                box->insertWidget(i, tile);
            }
        } else {
            tile = AttachmentWidget::createImpl(attachmentId, m_needs->viewContext(), this);
            box->insertWidget(i, tile);
            // A child created under a parent that is already visible starts hidden, so it has to
            // be shown explicitly.
            tile->show();
        }
    }
}

} // namespace text_message_widget_impl
