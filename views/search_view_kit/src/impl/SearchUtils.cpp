/*
 * Looks up a room's current hit and sends the view context to it, choosing the call by the hit's
 * entity type. The type also decides the downcast, so a case must name the result class that
 * belongs to it.
 */
#include "impl/SearchUtils.h"

#include "Model.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "search/TextMessageSearch.h"

namespace search_view_kit_impl {

void SearchUtils::showCurrentSearchResult(ViewContext *viewContext, qint64 roomId)
{
    const TextMessageSearch *search = viewContext->model()->roomPool()->getOrCreateCRoom(roomId)->textMessageSearch();
    // A room without a current hit is skipped rather than looked up at -1.
    if (search->currentSearchResultIndex() == -1)
        return;
    const TextMessageSearchResult *hit = search->searchResultAt(search->currentSearchResultIndex());
    if (!hit)
        return;
    switch (hit->entityType().value()) {
    case TextMessageSearchEntityType::TextMessageContent: {
        const auto *content = static_cast<const TextMessageSearchTextMessageContentResult *>(hit);
        viewContext->showTextMessageInRoomWithTextPosition(content->entityId(), int(content->startPosition()));
        break;
    }
    // The entity is the attachment here, so the message id is read separately.
    case TextMessageSearchEntityType::AttachmentFileName: {
        const auto *file = static_cast<const TextMessageSearchAttachmentFileNameResult *>(hit);
        viewContext->showAttachmentInRoom(file->textMessageId(), file->entityId());
        break;
    }
    // Here entityId is itself the message id, and no downcast is needed.
    case TextMessageSearchEntityType::TextMessageId:
        viewContext->showTextMessageInRoom(hit->entityId());
        break;
    }
}

} // namespace search_view_kit_impl
