/*
 * Starts the upload of files for a message at once when the message is in the local engine, and
 * otherwise parks them in an object that listens to engine events. That object ends in one of two
 * ways: the creation event for its message starts the upload, or the timer runs out and the paths
 * are logged.
 */
#include "impl/AttachmentSubmission.h"

#include "Controller.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "time_util/GreenTimer.h"

#include <QDebug>

namespace text_message_editor_view_impl {

void AttachmentSubmission::start(ViewContext *viewContext, qint64 textMessageId, const QList<QString> &filePaths)
{
    if (filePaths.isEmpty())
        return;
    const TextMessage message =
        viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (!message.isNull()) {
        viewContext->controller()->startAttachFilesWorkflow(textMessageId, filePaths);
        return;
    }
    // Nobody keeps the pointer: the object belongs to the view context and deletes itself after
    // the upload starts or the wait ends.
    new AttachmentSubmission(viewContext, textMessageId, filePaths);
}

AttachmentSubmission::AttachmentSubmission(ViewContext *viewContext, qint64 textMessageId,
                                           const QList<QString> &filePaths)
    : QObject(viewContext)
    , m_viewContext(viewContext)
    , m_textMessageId(textMessageId)
    , m_filePaths(filePaths)
    , m_timer(new GreenTimer(this))
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &AttachmentSubmission::onEngineEvent);
    m_timer->setSingleShot(true);
    m_timer->setInterval(WaitMs);
    connect(m_timer, &GreenTimer::timeout, this, &AttachmentSubmission::onTimeout);
    m_timer->start();
}

void AttachmentSubmission::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesCreated)
        return;
    const auto &created = static_cast<const TextMessagesCreatedEngineEvent &>(event);
    if (!created.textMessages().containsPrimaryKey(m_textMessageId))
        return;
    m_timer->stop();
    // deleteLater only acts once control is back in the event loop, so the timer and the
    // connection are cut first; otherwise a further event for the same message could start the
    // upload twice.
    disconnect(m_viewContext->model()->engine(), nullptr, this, nullptr);
    m_viewContext->controller()->startAttachFilesWorkflow(m_textMessageId, m_filePaths);
    deleteLater();
}

void AttachmentSubmission::onTimeout()
{
    qCritical().noquote() << "TextMessage not found by textMessageId=" + QString::number(m_textMessageId)
                          << "- files not uploaded:" << m_filePaths;
    deleteLater();
}

} // namespace text_message_editor_view_impl
