#pragma once

#include "impl/attachment/RunConfirmationFileType.h"

#include <QObject>

#include <optional>

class AttachmentDownloadTask;
class ModelEvent;
class ViewContext;

namespace room_widget_impl {

// Opens the downloaded attachment files of one room: programs and installers only after a
// warning, videos in a window of their own, pictures and audio in the file viewer (all
// titled by the attachment's name) and everything else with the desktop's default
// application, or tells why nothing opened.
class OpenAttachmentFileRoutine : public QObject
{
    Q_OBJECT

public:
    OpenAttachmentFileRoutine(qint64 roomId, ViewContext *viewContext, QObject *parent);

    // Whether the file must be confirmed before it is opened, and as what.
    static std::optional<RunConfirmationFileType> runConfirmationFileType(const QString &filePathName);

    void onOpenAttachmentFileRequested(const AttachmentDownloadTask &task);

private:
    void onModelEvent(const ModelEvent &event);

    qint64 m_roomId;
    ViewContext *m_viewContext;
};

} // namespace room_widget_impl
