/*
 * Shows a message's id behind a "#" and keeps its highlight in step with the search of the
 * message's room. Search events and palette changes both lead to updateHighlightForTextSearch(),
 * which works the highlight out afresh from the current results, so no highlight state is kept
 * here. A click opens a menu that puts the message's link on the clipboard.
 */
#include "impl/TextMessageNumberLabel.h"

#include "EntityUrl.h"
#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QClipboard>
#include <QGuiApplication>

namespace text_message_view_kit_impl {

using text_message_view_kit::EntityUrl;

TextMessageNumberLabel::TextMessageNumberLabel(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    setClickable(true);
    setText(QLatin1Char('#') + QString::number(m_textMessageId));
    // Has to follow setText(), because the highlight's length is read from the label's text; a
    // search already under way lights the label up from the start.
    updateHighlightForTextSearch();
    connect(this, &MLabel::clicked, this, &TextMessageNumberLabel::onClicked);
    connect(m_viewContext->model(), &Model::modelEvent, this, &TextMessageNumberLabel::onModelEvent);
    connect(MPalette::instance(this), &MPalette::changed, this, &TextMessageNumberLabel::updateHighlightForTextSearch);
}

void TextMessageNumberLabel::onClicked()
{
    auto *menu = new MMenu(m_viewContext->parentForPopupBox());
    // The message's copy-link action: its link on the clipboard.
    auto *copyLink = new MAction(Glyphs::copyHyperlink(), Msg::copy_message_link(), menu);
    // A copy of the id, so that the lambda holds no pointer to the label, which may be gone before
    // the menu is used.
    const qint64 textMessageId = m_textMessageId;
    connect(copyLink, &QAction::triggered, menu, [textMessageId] {
        QGuiApplication::clipboard()->setText(EntityUrl(EntityUrl::Message, textMessageId).toUrlString());
    });
    menu->addAction(copyLink);
    menu->popup();
}

void TextMessageNumberLabel::onModelEvent(const ModelEvent &event)
{
    // Checked before anything else: the static_cast below is valid for this type of event alone.
    if (event.type() != ModelEventType::TextMessageSearchChanged)
        return;
    const TextMessage textMessage =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    if (!textMessage.isNull()
        && static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId() == textMessage.roomId())
        updateHighlightForTextSearch();
}

void TextMessageNumberLabel::updateHighlightForTextSearch()
{
    Model *model = m_viewContext->model();
    const TextMessage textMessage = model->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    if (textMessage.isNull())
        return;
    const TextMessageSearch *search = model->roomPool()->getOrCreateCRoom(textMessage.roomId())->textMessageSearch();
    // Results that hit something other than the id are skipped; the first one for the id sets the
    // highlight and ends the search.
    for (const TextMessageSearchResult *result : search->searchResultsByTextMessageId(m_textMessageId)) {
        if (result->entityType() != TextMessageSearchEntityType::TextMessageId || result->entityId() != m_textMessageId)
            continue;
        const bool isCurrent = search->indexOf(result) == search->currentSearchResultIndex();
        TextHighlight highlight;
        highlight.setTextStart(0);
        // The "#" is covered too: for id 42 the text is "#42" and the length 3.
        highlight.setTextLength(int(text().size()));
        highlight.setTextBackgroundColor(MPalette::instance(this)->highlightSearch(isCurrent));
        setTextHighlights({highlight});
        return;
    }
    setTextHighlights({});
}

} // namespace text_message_view_kit_impl
