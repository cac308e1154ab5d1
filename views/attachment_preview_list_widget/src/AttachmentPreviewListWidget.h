#pragma once

#include "widgets/common/MScrollArea.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class AttachmentPreviewWidget;
class ViewContext;

// The files prepared for sending with a text message, as a row (or flow, or column) of
// previews. Files come from the file dialog and drag and drop, as temporary files of
// other views, or are made here from a pasted image or text. Hidden while empty.
// `changed` follows every change of the set of previews.
class AttachmentPreviewListWidget : public MScrollArea
{
    Q_OBJECT

public:
    enum LayoutMode
    {
        Horizontal = 0,
        Flow = 1,
        Vertical = 2,
    };

    AttachmentPreviewListWidget(ViewContext *viewContext, QWidget *parent);
    ~AttachmentPreviewListWidget() override;

    LayoutMode layoutMode() const { return m_layoutMode; }
    void setLayoutMode(LayoutMode mode);

    // Files of the user's: never deleted here.
    void addFilesToAttach(const QStringList &filePathNames);
    // Files made for sending: deleted when their preview is removed.
    void addTempFilesToAttach(const QStringList &filePathNames);
    // Saved first, off the GUI thread, as a new PNG or UTF-8 text file of the user's own;
    // the preview and `changed` follow once the file is written.
    void addImageAttachment(const QImage &image);
    void addTextAttachment(const QString &text);
    // Pastes whose files are still being written.
    int pendingFileCount() const { return m_pendingFiles.size(); }

    QStringList attachmentFiles() const;
    QStringList temporaryAttachmentFiles() const;
    bool isEmpty() const { return m_previewWidgets.isEmpty(); }
    const QList<AttachmentPreviewWidget *> &previewWidgets() const { return m_previewWidgets; }
    // Hides the list and drops every preview; deletes no file.
    void clear();
    // Like `clear`, and deletes the temporary files: what the list held is given up.
    void discard();
    // Uploads the listed files as attachments of the message; the list stays as it is.
    // The temporary files are deleted once their upload has ended.
    void submitAttachments(qint64 textMessageId);
    // The same for files that left their list already; the temporary files are among them.
    static void submitAttachments(ViewContext *viewContext, qint64 textMessageId, const QStringList &filePaths,
                                  const QStringList &temporaryFilePaths);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void changed();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void onRemoveAttachmentRequested(AttachmentPreviewWidget *attachmentPreviewWidget);

private:
    void doLayout();
    void addPreviewWidgetToLayout(AttachmentPreviewWidget *preview);
    bool addPreviewWidget(const QString &filePath, const QImage &image, bool isTemporary);
    void addFilesToAttachImpl(const QStringList &filePathNames, bool isTemporary);
    // Runs the save off the GUI thread and adds the written file (with the image as its
    // picture when there is one).
    void addSavedFile(QFuture<QString> saving, const QImage &image, bool isTemporary);

    ViewContext *m_viewContext;
    QWidget *m_content;
    QList<AttachmentPreviewWidget *> m_previewWidgets;
    QList<QFutureWatcher<QString> *> m_pendingFiles;
    LayoutMode m_layoutMode = Horizontal;
};
