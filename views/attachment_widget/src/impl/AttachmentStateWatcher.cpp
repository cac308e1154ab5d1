/*
 * Merges the engine's record of an attachment with its upload task, its download task and its
 * downloader into one state, and tells listeners when that state changes. A change reported by the
 * presenter leads to updateState, which computes the state afresh and passes it to setState, where
 * an unchanged value ends the matter. displayState turns the stored state into words through a
 * table indexed by the state's number. The widgets of one tile share a watcher by searching their
 * parent chain, so the outermost widget has to ask for it first.
 */
#include "impl/AttachmentStateWatcher.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "ViewContext.h"
#include "attachments/download/AttachmentDownloader.h"
#include "attachments/download/AttachmentDownloaderPool.h"
#include "entity_watchers/EntityWatchers.h"
#include "impl/Msg.h"
#include "misc/DataSizeFormatter.h"

#include <QDebug>

#include <array>

namespace attachment_widget_impl {

namespace {

constexpr QChar ellipsis(0x2026);

// The text of each state: the translated words and a fixed suffix, or the file size.
struct StateText
{
    QString (*text)();
    QChar suffix;
};

// One entry per enumerator, in the enum's order. A null function marks the two states, 9 and 13,
// for which displayState shows the file size. The table holds functions and not strings, so the
// words are fetched at each call and not fixed when the table is first built.
const std::array<StateText, AttachmentStateExCount> &stateTexts()
{
    static const std::array<StateText, AttachmentStateExCount> table = {{
        {&Msg::initial, ellipsis},
        {&Msg::checksumCalculationOnClientSideInProgress, ellipsis},
        {&Msg::checksumCalculationOnClientSideFailed, QLatin1Char('.')},
        {&Msg::uploadFromClientToServerInProgress, ellipsis},
        {&Msg::uploadFromClientToServerPaused, QLatin1Char('.')},
        {&Msg::uploadFromClientToServerFailed, QLatin1Char('.')},
        {&Msg::checksumVerificationOnServerSideInProgress, ellipsis},
        {&Msg::checksumVerificationOnServerSideMismatch, QLatin1Char('.')},
        {&Msg::checksumVerificationOnServerSideFailed, QLatin1Char('.')},
        {nullptr, QChar()},
        {&Msg::downloadFromServerToClientInProgress, ellipsis},
        {&Msg::downloadFromServerToClientPaused, QLatin1Char('.')},
        {&Msg::downloadFromServerToClientFailed, QLatin1Char('.')},
        {nullptr, QChar()},
    }};
    return table;
}

// The engine's state knows neither a paused upload nor the course of a download, so the result is
// never 4 or 10 to 13; computeState gets those from the tasks and the downloader. An unknown value
// is logged and shown as Initial.
AttachmentStateEx fromEngineState(AttachmentState state)
{
    switch (state.value()) {
    case AttachmentState::Initial:
        return Initial;
    case AttachmentState::ChecksumCalculationOnClientSideInProgress:
        return ChecksumCalculationOnClientSideInProgress;
    case AttachmentState::ChecksumCalculationOnClientSideFailed:
        return ChecksumCalculationOnClientSideFailed;
    case AttachmentState::UploadFromClientToServerInProgress:
        return UploadFromClientToServerInProgress;
    case AttachmentState::UploadFromClientToServerFailed:
        return UploadFromClientToServerFailed;
    case AttachmentState::ChecksumVerificationOnServerSideInProgress:
        return ChecksumVerificationOnServerSideInProgress;
    case AttachmentState::ChecksumVerificationOnServerSideMismatch:
        return ChecksumVerificationOnServerSideMismatch;
    case AttachmentState::ChecksumVerificationOnServerSideFailed:
        return ChecksumVerificationOnServerSideFailed;
    case AttachmentState::ReadyForDownloadFromServerToClient:
        return ReadyForDownloadFromServerToClient;
    }
    qCritical().noquote() << "Unexpected AttachmentState:" << state.name();
    return Initial;
}

// Completed gives 9 and not 13: computeState has already returned 13 if the download task is
// completed, so a finished downloader seen here belongs to a task that does not say so yet.
AttachmentStateEx fromDownloaderState(AttachmentDownloaderState state)
{
    switch (state.value()) {
    // A downloader that has not begun counts as running, so the tile goes straight to the progress
    // ring.
    case AttachmentDownloaderState::Initial:
    case AttachmentDownloaderState::InProgress:
        return DownloadFromServerToClientInProgress;
    case AttachmentDownloaderState::Completed:
        return ReadyForDownloadFromServerToClient;
    case AttachmentDownloaderState::Failed:
        return DownloadFromServerToClientFailed;
    case AttachmentDownloaderState::Paused:
        return DownloadFromServerToClientPaused;
    }
    qCritical().noquote() << "Unexpected AttachmentDownloadState: " + state.name();
    return DownloadFromServerToClientFailed;
}

} // namespace

AttachmentStateWatcher *AttachmentStateWatcher::findInParentChainOrCreate(QObject *object, qint64 attachmentId,
                                                                          ViewContext *viewContext)
{
    // The search begins with the object itself and climbs, so the nearest watcher wins. A watcher
    // created below becomes a direct child of the object, which is where later searches from its
    // descendants look.
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *found = o->findChild<AttachmentStateWatcher *>(QString(), Qt::FindDirectChildrenOnly))
            return found;
    }
    return new AttachmentStateWatcher(attachmentId, viewContext, object);
}

AttachmentStateWatcher::AttachmentStateWatcher(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
{
    registerAttachmentStateExMetaType();
    // Owned by the watcher, so the reports end with it.
    auto *presenter = new AttachmentPresenter(attachmentId, viewContext->model()->engine(), this);
    connect(presenter, &AttachmentPresenter::changed, this, &AttachmentStateWatcher::updateState,
            Qt::QueuedConnection);
    // Fills the state before the constructor returns, so a caller can read state() at once. Nobody
    // can be connected yet, so callers have to handle this first state themselves.
    updateState();
}

void AttachmentStateWatcher::setState(AttachmentStateEx state)
{
    if (state == m_state)
        return;
    // Stored before the signal goes out, so a directly connected slot that calls state() or
    // displayState() gets the new value.
    m_state = state;
    emit stateChanged(state);
}

void AttachmentStateWatcher::updateState()
{
    setState(computeState());
}

// The order of the checks is the order of precedence. A paused upload task comes first: with the
// engine at UploadFromClientToServerInProgress and the task Paused, the result is 4, not 3. A
// completed download task comes next and needs no downloader. After that a downloader's state
// counts if there is one, and the engine's state otherwise.
AttachmentStateEx AttachmentStateWatcher::computeState() const
{
    Engine *engine = m_viewContext->model()->engine();
    const Attachment attachment = engine->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(m_attachmentId);
        return Initial;
    }
    const AttachmentUploadTask uploadTask =
        engine->attachmentUploadTaskEngine()->findAttachmentUploadTaskByAttachmentId(m_attachmentId);
    if (!uploadTask.isNull() && uploadTask.state() == AttachmentUploadTaskState::Paused)
        return UploadFromClientToServerPaused;
    const AttachmentDownloadTask downloadTask =
        engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(m_attachmentId);
    if (!downloadTask.isNull() && downloadTask.state() == AttachmentDownloadTaskState::Completed)
        return DownloadedFromServerToClient;
    const AttachmentDownloader *downloader =
        m_viewContext->model()->attachmentDownloaderPool()->findAttachmentDownloaderByAttachmentId(m_attachmentId);
    // Both a task and a downloader are needed to speak of a download. An uncompleted task without
    // a downloader falls back to the engine's state, for example 9, which offers the download
    // again.
    if (downloadTask.isNull() || !downloader)
        return fromEngineState(attachment.attachmentState());
    return fromDownloaderState(downloader->state());
}

QString AttachmentStateWatcher::displayState() const
{
    const int value = int(m_state);
    // setState is public and takes whatever number the enum holds, so the range is checked before
    // the table is indexed.
    if (value < 0 || value >= AttachmentStateExCount) {
        qCritical().noquote() << "Unexpected AttachmentStateWatcher::State.";
        return QString();
    }
    const StateText &entry = stateTexts()[value];
    // State 9 has no words and gives the formatted file size; state 10 gives its translated words
    // followed by the ellipsis.
    if (!entry.text) {
        const Attachment attachment =
            m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
        return DataSizeFormatter::format(attachment.fileSize());
    }
    return entry.text() + entry.suffix;
}

} // namespace attachment_widget_impl
