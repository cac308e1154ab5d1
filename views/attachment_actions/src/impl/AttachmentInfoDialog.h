#pragma once

#include <QWidget>

class ViewContext;

namespace attachment_actions_impl {

class AttachmentInfoWidget;

// The attachment's name, size, SHA-1 sum and creation time as they were when it opened;
// one per attachment and profile.
class AttachmentInfoDialog : public QWidget
{
    Q_OBJECT

public:
    AttachmentInfoDialog(qint64 attachmentId, ViewContext *viewContext);

    static void popup(qint64 attachmentId, ViewContext *viewContext);

    void relayout();
    void refresh();

    AttachmentInfoWidget *fileNameRow() const { return m_fileName; }
    AttachmentInfoWidget *fileSizeRow() const { return m_fileSize; }
    AttachmentInfoWidget *checksumRow() const { return m_checksum; }
    AttachmentInfoWidget *createdRow() const { return m_created; }

private:
    qint64 m_attachmentId;
    ViewContext *m_viewContext;
    AttachmentInfoWidget *m_fileName;
    AttachmentInfoWidget *m_fileSize;
    AttachmentInfoWidget *m_checksum;
    AttachmentInfoWidget *m_created;
};

} // namespace attachment_actions_impl
