#pragma once

#include "impl/TextMessageEditorState.h"

#include <QList>
#include <QObject>

class RequestWatcher;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace text_message_editor_view_impl {

// The messages that the composers of one room's thread or discussion have sent and the
// server has not answered yet, each with what its composer held (text as typed, reply,
// files, tool bar choices, the edited message), and those that came back because the
// server refused them or never answered: they wait here until a composer of the thread
// takes them back. One per profile and thread, a child of the profile's view context, so
// that an answer arriving after its composer has gone still uploads the files or keeps
// the content. GUI thread.
class TextMessageOutbox : public QObject
{
    Q_OBJECT

public:
    // The thread's outbox, made on first use.
    static TextMessageOutbox *of(ViewContext *viewContext, qint64 roomId, qint64 parentTextMessageId);
    // The temporary files of what is still here are deleted: nobody comes back for them.
    ~TextMessageOutbox() override;

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }

    // Follows the request sent for the content: a new message when the content edits no
    // message, else the edit of that message. The watcher must not be cancelled.
    void add(const TextMessageEditorState &content, RequestWatcher *watcher);
    // Sent or waiting to be sent, in the order they were sent.
    QList<TextMessageEditorState> outgoing() const;
    bool hasReturned() const { return !m_returned.isEmpty(); }
    // What came back, in the order it was sent; the outbox forgets it.
    QList<TextMessageEditorState> takeReturned();

signals:
    void outgoingChanged();
    // Something came back and waits in takeReturned.
    void returned();

private:
    struct Entry
    {
        quint64 serial;
        TextMessageEditorState content;
    };

    TextMessageOutbox(ViewContext *viewContext, qint64 roomId, qint64 parentTextMessageId);
    void onCreateTextMessageResponse(quint64 serial, const client_server_protocol::Response &response);
    void onUpdateTextMessageResponse(quint64 serial, const client_server_protocol::Response &response);
    // A message id of -1 is a refusal.
    void onAnswered(quint64 serial, qint64 textMessageId);
    void onEnded(quint64 serial);
    qsizetype indexOf(quint64 serial) const;

    ViewContext *m_viewContext;
    qint64 m_roomId;
    qint64 m_parentTextMessageId;
    QList<Entry> m_outgoing;
    QList<TextMessageEditorState> m_returned;
    quint64 m_nextSerial = 0;
};

} // namespace text_message_editor_view_impl
