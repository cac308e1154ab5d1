/*
 * Keeps the content of each sent message until its request is settled. A new entry goes on the
 * outgoing list under a serial of its own, and the callbacks use that serial to find it again. A
 * good answer removes the entry and submits its files under the message id the server gave; a
 * refusal or an unanswered end moves the content to the returned list for a composer to take. Both
 * lists change before the signals go out, so a slot reads the new state.
 */
#include "impl/TextMessageOutbox.h"

#include "AttachmentPreviewListWidget.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "core/Response.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/update/UpdateTextMessageResponse.h"

#include <QStringList>

#include <utility>

namespace text_message_editor_view_impl {

using namespace client_server_protocol;

TextMessageOutbox *TextMessageOutbox::of(ViewContext *viewContext, qint64 roomId, qint64 parentTextMessageId)
{
    const auto outboxes = viewContext->findChildren<TextMessageOutbox *>(Qt::FindDirectChildrenOnly);
    for (TextMessageOutbox *outbox : outboxes) {
        if (outbox->m_roomId == roomId && outbox->m_parentTextMessageId == parentTextMessageId)
            return outbox;
    }
    return new TextMessageOutbox(viewContext, roomId, parentTextMessageId);
}

// Being a child of the view context is what lets the next lookup for the same room and parent
// message find this object instead of making a second one.
TextMessageOutbox::TextMessageOutbox(ViewContext *viewContext, qint64 roomId, qint64 parentTextMessageId)
    : QObject(viewContext)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
{
}

TextMessageOutbox::~TextMessageOutbox()
{
    // Contents that were answered well or taken back have left both lists by now, so their files
    // are not touched here.
    for (const Entry &entry : std::as_const(m_outgoing))
        entry.content.discardTemporaryFiles();
    for (const TextMessageEditorState &content : std::as_const(m_returned))
        content.discardTemporaryFiles();
}

void TextMessageOutbox::add(const TextMessageEditorState &content, RequestWatcher *watcher)
{
    // A serial is used because positions shift: with serials 0, 1 and 2 waiting, an answer to 0
    // moves 1 to index 0. The entry is listed before the watcher is followed, so a callback finds
    // it however early it comes.
    const quint64 serial = m_nextSerial++;
    m_outgoing.append(Entry{serial, content});
    const bool isUpdate = content.editingTextMessageId() != -1;
    RequestWatcher::follow(
        watcher, this,
        [this, serial, isUpdate](const Response &response) {
            if (isUpdate)
                onUpdateTextMessageResponse(serial, response);
            else
                onCreateTextMessageResponse(serial, response);
        },
        [this, serial] { onEnded(serial); });
    emit outgoingChanged();
}

QList<TextMessageEditorState> TextMessageOutbox::outgoing() const
{
    QList<TextMessageEditorState> contents;
    contents.reserve(m_outgoing.size());
    for (const Entry &entry : m_outgoing)
        contents.append(entry.content);
    return contents;
}

QList<TextMessageEditorState> TextMessageOutbox::takeReturned()
{
    // Leaves the list empty, so each content is handed out once and its temporary files are no
    // longer deleted by the destructor.
    return std::exchange(m_returned, {});
}

qsizetype TextMessageOutbox::indexOf(quint64 serial) const
{
    for (qsizetype i = 0; i < m_outgoing.size(); ++i) {
        if (m_outgoing.at(i).serial == serial)
            return i;
    }
    return -1;
}

void TextMessageOutbox::onCreateTextMessageResponse(quint64 serial, const Response &response)
{
    const qint64 id = static_cast<const CreateTextMessageResponse &>(response).createdTextMessageId();
    // An answer without an error but with an id of 0 or less also counts as refused, since files
    // could not be attached to such a message.
    onAnswered(serial, response.error().hasError() || id <= 0 ? -1 : id);
}

void TextMessageOutbox::onUpdateTextMessageResponse(quint64 serial, const Response &response)
{
    const qint64 id = static_cast<const UpdateTextMessageResponse &>(response).updatedTextMessageId();
    onAnswered(serial, response.error().hasError() || id <= 0 ? -1 : id);
}

void TextMessageOutbox::onAnswered(quint64 serial, qint64 textMessageId)
{
    if (textMessageId == -1) {
        // Refused: the request overlay shows why; the content goes back to the composer.
        onEnded(serial);
        return;
    }
    const qsizetype index = indexOf(serial);
    if (index < 0)
        return;
    const TextMessageEditorState content = m_outgoing.takeAt(index).content;
    // Temporary files go into both lists: a kept a.png and a temporary b.png give files a.png,
    // b.png and temporaryFiles b.png.
    QStringList files;
    QStringList temporaryFiles;
    for (const AttachmentFile &file : content.attachmentFiles()) {
        files.append(file.path);
        if (file.isTemporary)
            temporaryFiles.append(file.path);
    }
    if (!files.isEmpty())
        AttachmentPreviewListWidget::submitAttachments(m_viewContext, textMessageId, files, temporaryFiles);
    emit outgoingChanged();
}

void TextMessageOutbox::onEnded(quint64 serial)
{
    // A serial that is no longer listed has been settled already, so a second report for it
    // changes nothing and emits nothing.
    const qsizetype index = indexOf(serial);
    if (index < 0)
        return;
    m_returned.append(m_outgoing.takeAt(index).content);
    emit outgoingChanged();
    emit returned();
}

} // namespace text_message_editor_view_impl
