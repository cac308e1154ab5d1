/*
 * Collects files to be sent with a text message and shows each as a preview inside a scroll area.
 * Paths from the caller or a drop go straight to addPreviewWidget, while pasted images and text
 * are first written by a worker thread and arrive there through a future watcher. The order of
 * m_previewWidgets is the order of the layout and of the submitted paths, and m_content owns the
 * previews. Submitting copies the paths into an AttachmentSubmission, so the list can be cleared
 * straight afterwards.
 */
#include "AttachmentPreviewListWidget.h"

#include "AttachmentPreviewWidget.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/AttachmentSubmission.h"
#include "impl/TemporaryAttachmentFiles.h"
#include "widgets/layout/HorizontalFlowLayout.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

using attachment_preview_list_widget_impl::AttachmentSubmission;
using attachment_preview_list_widget_impl::TemporaryAttachmentFiles;

namespace {

// Web links are left out, so a drag of one local file and one http link yields a single path.
// Missing mime data yields an empty list.
QStringList localFiles(const QMimeData *mimeData)
{
    QStringList files;
    if (!mimeData)
        return files;
    for (const QUrl &url : mimeData->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

AttachmentPreviewListWidget::AttachmentPreviewListWidget(ViewContext *viewContext, QWidget *parent)
    : MScrollArea(parent)
    , m_viewContext(viewContext)
    , m_content(new QWidget)
{
    // The scroll area takes ownership of m_content, which was created without a parent.
    setWidget(m_content);
    viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
    viewport()->setBackgroundRole(QPalette::Base);
    doLayout();
    hide();
}

AttachmentPreviewListWidget::~AttachmentPreviewListWidget()
{
    // A paste still being written would leave its file behind with nobody to delete it.
    for (QFutureWatcher<QString> *saving : std::as_const(m_pendingFiles)) {
        // result() blocks until the worker has finished, so the path is known here even for a save
        // that is still running. A failed save gives an empty path and leaves nothing to remove.
        const QString filePath = saving->result();
        if (!filePath.isEmpty())
            QFile::remove(filePath);
    }
}

void AttachmentPreviewListWidget::setLayoutMode(LayoutMode mode)
{
    if (mode == m_layoutMode)
        return;
    m_layoutMode = mode;
    doLayout();
    updateGeometry();
}

void AttachmentPreviewListWidget::doLayout()
{
    // A widget takes no second layout while it has one, so the old layout must go first. The
    // previews are children of m_content and survive this; they are put into the new layout at the
    // end.
    delete m_content->layout();
    const DpiInfo dpiInfo(this);
    const QMargins margins = dpiInfo.dipToLogicalMargins(10, 3, 10, 3);
    switch (m_layoutMode) {
    case Horizontal: {
        auto *layout = new QHBoxLayout(m_content);
        layout->setAlignment(Qt::AlignLeft);
        layout->setContentsMargins(margins);
        layout->setSpacing(dpiInfo.dipToLogicalX(10));
        break;
    }
    case Flow: {
        auto *layout = new HorizontalFlowLayout(m_content);
        // The flow layout keeps its margins in dip.
        layout->setContentMarginsInDip(10, 3, 10, 3);
        layout->setHorizontalSpacingInDip(10);
        layout->setVerticalSpacingInDip(10);
        break;
    }
    default: {
        auto *layout = new QVBoxLayout(m_content);
        layout->setAlignment(Qt::AlignTop);
        layout->setContentsMargins(margins);
        layout->setSpacing(dpiInfo.dipToLogicalY(10));
        break;
    }
    }
    for (AttachmentPreviewWidget *preview : std::as_const(m_previewWidgets))
        addPreviewWidgetToLayout(preview);
}

void AttachmentPreviewListWidget::addPreviewWidgetToLayout(AttachmentPreviewWidget *preview)
{
    QLayout *layout = m_content->layout();
    if (auto *flow = dynamic_cast<HorizontalFlowLayout *>(layout)) {
        flow->addWidget(preview, Qt::AlignLeft | Qt::AlignVCenter);
    } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        const Qt::Alignment alignment = m_layoutMode == Vertical ? (Qt::AlignHCenter | Qt::AlignTop)
                                                                  : (Qt::AlignLeft | Qt::AlignVCenter);
        box->addWidget(preview, 0, alignment);
    }
}

bool AttachmentPreviewListWidget::addPreviewWidget(const QString &filePath, const QImage &image, bool isTemporary)
{
    // Paths are compared as plain strings, so the same file spelled in two ways counts as two
    // attachments. The false return for a duplicate lets callers skip `changed`.
    for (const AttachmentPreviewWidget *preview : std::as_const(m_previewWidgets)) {
        if (preview->attachmentFileName() == filePath)
            return false;
    }
    auto *preview = new AttachmentPreviewWidget(filePath, image, m_content);
    // A picture passed in marks the file as temporary whatever the flag says.
    preview->setTemporary(isTemporary || !image.isNull());
    connect(preview, &AttachmentPreviewWidget::removeThisAttachmentRequest, this,
            &AttachmentPreviewListWidget::onRemoveAttachmentRequested);
    m_previewWidgets.append(preview);
    addPreviewWidgetToLayout(preview);
    updateGeometry();
    show();
    return true;
}

void AttachmentPreviewListWidget::addFilesToAttachImpl(const QStringList &filePathNames, bool isTemporary)
{
    bool added = false;
    // The call stands to the left of || so that it runs for every path. The other way round, the
    // first file added would stop the rest from being tried.
    for (const QString &filePath : filePathNames)
        added = addPreviewWidget(filePath, QImage(), isTemporary) || added;
    if (added)
        emit changed();
}

void AttachmentPreviewListWidget::addFilesToAttach(const QStringList &filePathNames)
{
    addFilesToAttachImpl(filePathNames, false);
}

void AttachmentPreviewListWidget::addTempFilesToAttach(const QStringList &filePathNames)
{
    addFilesToAttachImpl(filePathNames, true);
}

void AttachmentPreviewListWidget::addImageAttachment(const QImage &image)
{
    // The worker captures only its own copy of the image and not the list, so it can finish even
    // while the list is being destroyed. An empty path reports a failed save.
    addSavedFile(QtConcurrent::run([image] {
                     QString filePath;
                     return TemporaryAttachmentFiles::saveImageToTmpFile(image, &filePath) ? filePath : QString();
                 }),
                 image, true);
}

void AttachmentPreviewListWidget::addTextAttachment(const QString &text)
{
    addSavedFile(QtConcurrent::run([text] {
                     QString filePath;
                     return TemporaryAttachmentFiles::saveTextToTmpFile(text, &filePath) ? filePath : QString();
                 }),
                 QImage(), false);
}

void AttachmentPreviewListWidget::addSavedFile(QFuture<QString> saving, const QImage &image, bool isTemporary)
{
    auto *watcher = new QFutureWatcher<QString>(this);
    m_pendingFiles.append(watcher);
    // Connected before setFuture so that the end of a very quick save is not missed. The watcher
    // leaves m_pendingFiles first, which keeps the destructor from deleting a file that now has a
    // preview. A failed save ends here without a preview and without `changed`.
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, image, isTemporary] {
        m_pendingFiles.removeOne(watcher);
        // Deletion is deferred because the watcher is still emitting its signal.
        watcher->deleteLater();
        const QString filePath = watcher->result();
        if (!filePath.isEmpty() && addPreviewWidget(filePath, image, isTemporary))
            emit changed();
    });
    watcher->setFuture(saving);
}

QStringList AttachmentPreviewListWidget::attachmentFiles() const
{
    QStringList files;
    files.reserve(m_previewWidgets.size());
    for (const AttachmentPreviewWidget *preview : m_previewWidgets)
        files.append(preview->attachmentFileName());
    return files;
}

QStringList AttachmentPreviewListWidget::temporaryAttachmentFiles() const
{
    QStringList files;
    for (const AttachmentPreviewWidget *preview : m_previewWidgets) {
        if (preview->isTemporary())
            files.append(preview->attachmentFileName());
    }
    return files;
}

void AttachmentPreviewListWidget::onRemoveAttachmentRequested(AttachmentPreviewWidget *attachmentPreviewWidget)
{
    // A second request for the same preview, arriving before its deferred deletion, finds it no
    // longer listed and causes no second `changed`.
    const bool wasListed = m_previewWidgets.removeOne(attachmentPreviewWidget);
    if (m_previewWidgets.isEmpty())
        hide();
    if (attachmentPreviewWidget->isTemporary())
        QFile::remove(attachmentPreviewWidget->attachmentFileName());
    attachmentPreviewWidget->hide();
    // The request comes from a click on the preview's own button, so the preview must outlive this
    // call.
    attachmentPreviewWidget->deleteLater();
    if (wasListed) {
        updateGeometry();
        emit changed();
    }
}

// Temporary files stay on disk because a submission may still be uploading them. Clearing an
// already empty list hides it but emits nothing.
void AttachmentPreviewListWidget::clear()
{
    hide();
    if (m_previewWidgets.isEmpty())
        return;
    for (AttachmentPreviewWidget *preview : std::as_const(m_previewWidgets)) {
        preview->hide();
        preview->deleteLater();
    }
    // Emptied before `changed` goes out, so listeners that read the list see it without the
    // dropped previews.
    m_previewWidgets.clear();
    updateGeometry();
    emit changed();
}

void AttachmentPreviewListWidget::discard()
{
    // The paths must be read before clear(), which forgets the previews that hold them.
    for (const QString &filePath : temporaryAttachmentFiles())
        QFile::remove(filePath);
    clear();
}

void AttachmentPreviewListWidget::submitAttachments(qint64 textMessageId)
{
    if (isEmpty())
        return;
    submitAttachments(m_viewContext, textMessageId, attachmentFiles(), temporaryAttachmentFiles());
}

void AttachmentPreviewListWidget::submitAttachments(ViewContext *viewContext, qint64 textMessageId,
                                                    const QStringList &filePaths, const QStringList &temporaryFilePaths)
{
    AttachmentSubmission::start(viewContext, textMessageId, filePaths, temporaryFilePaths);
}

// The preferred size serves as the minimum, so a surrounding layout does not squeeze the previews
// below it.
QSize AttachmentPreviewListWidget::minimumSizeHint() const
{
    return MScrollArea::sizeHint();
}

bool AttachmentPreviewListWidget::hasHeightForWidth() const
{
    return m_layoutMode == Flow;
}

// Only the flow layout wraps its previews, so only there does a narrower width ask for more
// height. The layout is asked directly because the scroll area itself does not know about the
// wrapping.
int AttachmentPreviewListWidget::heightForWidth(int width) const
{
    if (m_layoutMode != Flow)
        return MScrollArea::heightForWidth(width);
    return m_content->layout()->totalHeightForWidth(width);
}

void AttachmentPreviewListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void AttachmentPreviewListWidget::dropEvent(QDropEvent *event)
{
    addFilesToAttach(localFiles(event->mimeData()));
}
