/*
 * Keeps three things about a file name up to date: its text, whether it can be clicked, and the
 * marks on search matches. Engine events bring a new name, the state watcher decides on clicks,
 * and model events and palette changes rebuild the marks. The marks are positions within the text,
 * so they are rebuilt after each change of the name. A click is passed to
 * AttachmentDownloadHelper.
 */
#include "impl/AttachmentNameLabel.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "impl/AttachmentDownloadHelper.h"
#include "impl/AttachmentStateWatcher.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"

namespace attachment_widget_impl {

AttachmentNameLabel::AttachmentNameLabel(qint64 attachmentId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_watcher(AttachmentStateWatcher::findInParentChainOrCreate(this, attachmentId, viewContext))
{
    setTextElidingEnabled(true);
    setText(viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId).fileName());
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &AttachmentNameLabel::onEngineEvent);
    connect(viewContext->model(), &Model::modelEvent, this, &AttachmentNameLabel::onModelEvent);
    // The highlights store finished colours, so a change of palette needs them built anew.
    connect(MPalette::instance(this), &MPalette::changed, this, &AttachmentNameLabel::updateTextHighlights);
    connect(m_watcher, &AttachmentStateWatcher::stateChanged, this, &AttachmentNameLabel::onAttachmentStateChanged);
    connect(this, &MLabel::clicked, this, &AttachmentNameLabel::onLabelClicked);
    onAttachmentStateChanged();
    updateTextHighlights();
}

void AttachmentNameLabel::setClicksEnabled(bool enabled)
{
    m_clicksEnabled = enabled;
    // Clickability depends on the switch and the state together, so it is worked out again here
    // and not set directly.
    onAttachmentStateChanged();
}

void AttachmentNameLabel::onEngineEvent(const EngineEvent &event)
{
    // The type check is what makes the cast below valid. Updates of other attachments arrive here
    // too and are dropped by their id.
    if (event.type() != EngineEventType::AttachmentUpdated)
        return;
    const Attachment &attachment = static_cast<const AttachmentUpdatedEngineEvent &>(event).attachment();
    if (attachment.attachmentId() != m_attachmentId)
        return;
    setText(attachment.fileName());
    updateTextHighlights();
}

void AttachmentNameLabel::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::TextMessageSearchChanged)
        return;
    const Attachment attachment =
        m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    // A search in another room cannot change the matches in this name.
    if (static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId() == attachment.roomId())
        updateTextHighlights();
}

void AttachmentNameLabel::onAttachmentStateChanged()
{
    const AttachmentStateEx state = m_watcher->state();
    setClickable(m_clicksEnabled
                 && (state == ReadyForDownloadFromServerToClient || state == DownloadedFromServerToClient));
}

void AttachmentNameLabel::onLabelClicked()
{
    const AttachmentStateEx state = m_watcher->state();
    // The same condition as for clickability, tested against the state at the moment of the click.
    if (m_clicksEnabled && (state == ReadyForDownloadFromServerToClient || state == DownloadedFromServerToClient))
        AttachmentDownloadHelper(m_attachmentId, m_viewContext).run();
}

void AttachmentNameLabel::updateTextHighlights()
{
    QList<TextHighlight> highlights;
    const Attachment attachment =
        m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    // A null attachment has no room to ask for a search; the empty list then clears any earlier
    // highlights.
    if (!attachment.isNull()) {
        const TextMessageSearch *search =
            m_viewContext->model()->roomPool()->getOrCreateCRoom(attachment.roomId())->textMessageSearch();
        const MPalette *palette = MPalette::instance(this);
        for (const TextMessageSearchResult *result : search->searchResultsByTextMessageId(attachment.textMessageId())) {
            // The results cover the whole message, so matches in other places or in another
            // attachment's name are skipped. Passing the type check also makes the cast below
            // valid.
            if (result->entityType() != TextMessageSearchEntityType::AttachmentFileName
                || result->entityId() != m_attachmentId)
                continue;
            const auto *match = static_cast<const TextMessageSearchAttachmentFileNameResult *>(result);
            TextHighlight highlight;
            highlight.setTextStart(int(match->startPosition()));
            // The end position is inclusive, hence the + 1: a match from 3 to 5 is 3 characters
            // long.
            highlight.setTextLength(int(match->endPosition() - match->startPosition() + 1));
            // The result the user has currently stepped to gets a different colour from the
            // others. With current index 2, a name holding results 2 and 3 has only its first
            // match marked as current.
            highlight.setTextBackgroundColor(
                palette->highlightSearch(search->indexOf(result) == search->currentSearchResultIndex()));
            highlights.append(highlight);
        }
    }
    // Replaces the whole list, so marks of an ended search disappear.
    setTextHighlights(highlights);
}

} // namespace attachment_widget_impl
