/*
 * Starts the upload of a message's files once the engine knows the message, then deletes the
 * temporary ones as their uploads end. Each submission is an object that frees itself: it submits
 * in its constructor or on the event that reports the message, and goes when no temporary path is
 * left or the timer fires. One timer serves both phases, with m_isSubmitted telling which one is
 * running.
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
#include <QFile>
#include <QFileInfo>

namespace attachment_preview_list_widget_impl {

void AttachmentSubmission::start(ViewContext *viewContext, qint64 textMessageId, const QStringList &filePaths,
                                 const QStringList &temporaryFilePaths)
{
    if (filePaths.isEmpty())
        return;
    new AttachmentSubmission(viewContext, textMessageId, filePaths, temporaryFilePaths);
}

AttachmentSubmission::AttachmentSubmission(ViewContext *viewContext, qint64 textMessageId,
                                           const QStringList &filePaths, const QStringList &temporaryFilePaths)
    : QObject(viewContext)
    , m_viewContext(viewContext)
    , m_textMessageId(textMessageId)
    , m_filePaths(filePaths)
    , m_timer(new GreenTimer(this))
{
    // Made absolute here and again when an upload ends, so that a relative and an absolute
    // spelling of one file match.
    for (const QString &path : temporaryFilePaths)
        m_temporaryPaths.insert(QFileInfo(path).absoluteFilePath());
    // Listening starts before submit() can run, so uploads that end early are noticed too.
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &AttachmentSubmission::onEngineEvent);
    m_timer->setSingleShot(true);
    connect(m_timer, &GreenTimer::timeout, this, &AttachmentSubmission::onTimeout);
    const TextMessage message =
        viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (!message.isNull()) {
        submit();
        return;
    }
    m_timer->setInterval(WaitMs);
    m_timer->start();
}

void AttachmentSubmission::submit()
{
    // Set before the workflow starts, so an upload that ends during that call is already counted.
    m_isSubmitted = true;
    m_viewContext->controller()->startAttachFilesWorkflow(m_textMessageId, m_filePaths);
    m_timer->stop();
    m_timer->setInterval(KeepTemporaryFilesMs);
    m_timer->start();
    // With no temporary files there is nothing to wait for, and the object goes right away.
    finishIfDone();
}

void AttachmentSubmission::finishIfDone()
{
    if (m_isSubmitted && m_temporaryPaths.isEmpty()) {
        m_timer->stop();
        // Deletion is deferred, so events arriving until then must be cut off.
        disconnect(m_viewContext->model()->engine(), nullptr, this, nullptr);
        deleteLater();
    }
}

void AttachmentSubmission::onEngineEvent(const EngineEvent &event)
{
    if (!m_isSubmitted && event.type() == EngineEventType::TextMessagesCreated) {
        const auto &created = static_cast<const TextMessagesCreatedEngineEvent &>(event);
        if (created.textMessages().containsPrimaryKey(m_textMessageId))
            submit();
        return;
    }
    if (m_isSubmitted && event.type() == EngineEventType::AttachmentUploadTaskDeleted) {
        // The upload has ended, done or given up: the file is read no more.
        const auto &deleted = static_cast<const AttachmentUploadTaskDeletedEngineEvent &>(event);
        const QString path = QFileInfo(deleted.deletedAttachmentUploadTask().filePathName()).absoluteFilePath();
        // The user's own files are not in the set, so the end of their upload deletes nothing.
        if (m_temporaryPaths.remove(path)) {
            QFile::remove(path);
            finishIfDone();
        }
    }
}

void AttachmentSubmission::onTimeout()
{
    // After submission a timeout only ends the wait, and the temporary files left in the set stay
    // on disk.
    if (!m_isSubmitted) {
        // The files stay where they are: nothing is deleted that was not sent.
        qCritical().noquote() << "TextMessage not found by textMessageId=" + QString::number(m_textMessageId)
                              << "- files not uploaded";
    }
    deleteLater();
}

} // namespace attachment_preview_list_widget_impl
