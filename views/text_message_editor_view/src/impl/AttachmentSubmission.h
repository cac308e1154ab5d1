#pragma once

#include <QList>
#include <QObject>
#include <QString>

class EngineEvent;
class GreenTimer;
class ViewContext;

namespace text_message_editor_view_impl {

// Hands files to the controller's upload for a message the server has just accepted.
// The server's answer may come before its event has stored the message locally, and the
// upload needs the stored message: the files wait for it (at most WaitMs), outliving
// the composer that sent them.
class AttachmentSubmission : public QObject
{
    Q_OBJECT

public:
    static constexpr int WaitMs = 30000;

    // Uploads at once when the message is stored, else waits as a child of the context.
    static void start(ViewContext *viewContext, qint64 textMessageId, const QList<QString> &filePaths);

private:
    AttachmentSubmission(ViewContext *viewContext, qint64 textMessageId, const QList<QString> &filePaths);
    void onEngineEvent(const EngineEvent &event);
    void onTimeout();

    ViewContext *m_viewContext;
    qint64 m_textMessageId;
    QList<QString> m_filePaths;
    GreenTimer *m_timer;
};

} // namespace text_message_editor_view_impl
