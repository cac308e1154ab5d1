#pragma once

#include "impl/TextMessageEditorState.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class ViewContext;

namespace text_message_editor_view_impl {

// The files waiting to go out with the next message, one removable entry each, hidden
// while empty. A temporary file (a recording, a pasted image) belongs to the list: it is
// deleted when its entry is removed or the list is discarded; submitting hands the files
// to the controller's upload, which still reads them.
class PendingAttachmentListWidget : public QWidget
{
    Q_OBJECT

public:
    PendingAttachmentListWidget(ViewContext *viewContext, QWidget *parent);

    void addFilesToAttach(const QList<QString> &filePaths);
    void addTempFilesToAttach(const QList<QString> &filePaths);
    void addAttachments(const QList<AttachmentFile> &files);
    // Saves the image as a new PNG in the private temporary folder off the GUI thread and
    // adds it when written.
    void addImageAttachment(const QImage &image);

    bool isEmpty() const { return m_files.isEmpty(); }
    const QList<AttachmentFile> &attachments() const { return m_files; }
    QList<QString> attachmentFiles() const;
    // Pasted images still being written.
    int pendingImageCount() const { return m_pendingImageCount; }

    // Forgets every entry, keeping the files (they were sent or travel on in a draft).
    void clear();
    // Forgets every entry and deletes the temporary files.
    void discard();
    void removeAttachment(const QString &filePath);
    // Starts the upload of the files as attachments of the message; the list is unchanged.
    void submitAttachments(qint64 textMessageId);

    // The folder of pasted images, "Ombrix/Attachments" in the temporary folder.
    static QString imageFolderPath();

signals:
    void changed();

private:
    bool addOne(const AttachmentFile &file);
    void rebuild();

    ViewContext *m_viewContext;
    QList<AttachmentFile> m_files;
    QHBoxLayout *m_layout;
    int m_pendingImageCount = 0;
};

} // namespace text_message_editor_view_impl
