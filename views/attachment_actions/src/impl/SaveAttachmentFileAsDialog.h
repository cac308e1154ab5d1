#pragma once

#include <QFileDialog>

class ViewContext;

namespace attachment_actions_impl {

// Chooses the file that the attachment is downloaded into; a toast tells when the
// download has finished.
class SaveAttachmentFileAsDialog : public QFileDialog
{
    Q_OBJECT

public:
    SaveAttachmentFileAsDialog(qint64 attachmentId, ViewContext *viewContext);

    void onAccepted();

private:
    qint64 m_attachmentId;
    ViewContext *m_viewContext;
    bool m_isAttachmentKnown = false;
};

} // namespace attachment_actions_impl
