#pragma once

#include "impl/AttachmentStateEx.h"
#include "widgets/label/MLabel.h"

class ViewContext;

namespace attachment_widget_impl {

class AttachmentStateWatcher;

// The line that tells the attachment's state, or its size once it is on the server.
class AttachmentInfoLabel : public MLabel
{
    Q_OBJECT

public:
    AttachmentInfoLabel(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

private slots:
    void onAttachmentStateChanged();

private:
    AttachmentStateWatcher *m_watcher;
};

} // namespace attachment_widget_impl
