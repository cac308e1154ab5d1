/*
 * Finds a room's recorder by the object name built from its id, or makes one and names it, so that
 * later calls with the same context find it.
 */
#include "MeetingRecorder.h"

#include "ViewContext.h"
#include "impl/MeetingRecorderImpl.h"

MeetingRecorder *MeetingRecorder::instance(qint64 roomId, ViewContext *viewContext)
{
    const QString name = meeting_recorder_impl::MeetingRecorderImpl::objectNameFor(roomId);
    if (auto *recorder =
            viewContext->findChild<meeting_recorder_impl::MeetingRecorderImpl *>(name, Qt::FindDirectChildrenOnly))
        return recorder;
    auto *recorder = new meeting_recorder_impl::MeetingRecorderImpl(roomId, viewContext);
    recorder->setObjectName(name);
    return recorder;
}
