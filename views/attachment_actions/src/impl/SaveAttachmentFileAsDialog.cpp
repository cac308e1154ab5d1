/*
 * Lets the user pick a target file and then turns the choice into a download task; no bytes are
 * copied here. The constructor prepares the dialog from the stored attachment and the remembered
 * folder. onAccepted() saves the chosen folder, replaces the attachment's download task with an
 * active one and leaves a watcher on the main widget to report completion after the dialog is
 * gone.
 */
#include "impl/SaveAttachmentFileAsDialog.h"

#include "impl/Msg.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/FoldersConfig.h"
#include "entity_watchers/EntityWatchers.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/toast/Toast.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace attachment_actions_impl {

namespace {

constexpr int ToastDurationMs = 2000;

bool isWritableFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

// Tries the remembered folder first, then the configured default, then the system download
// location. The remembered one must be a writable directory; the later steps test only that the
// path exists. If even the last is missing, its path is logged and still returned.
QString startingFolder(Profile *profile)
{
    QString path = FoldersConfig::getFrom(profile).m_saveAsDialogStartingDirPath;
    if (!isWritableFolder(path))
        path = FoldersConfig::defaultDownloadDirPath();
    if (!QFileInfo::exists(path))
        path = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!QFileInfo::exists(path))
        qCritical().noquote() << "Download directory doesn't exist:" << path;
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

SaveAttachmentFileAsDialog::SaveAttachmentFileAsDialog(qint64 attachmentId, ViewContext *viewContext)
    : QFileDialog(nullptr, Qt::Window)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Msg::saveFileAsTitle() + QChar(0x2026));
    const Attachment attachment =
        viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId);
        // Leaves m_isAttachmentKnown false and the accepted signal unconnected, so onAccepted()
        // does nothing for an unknown id.
        return;
    }
    m_isAttachmentKnown = true;
    setDirectory(startingFolder(viewContext->profile()));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    selectFile(attachment.fileName());
    connect(this, &QFileDialog::accepted, this, &SaveAttachmentFileAsDialog::onAccepted);
    new MPaletteWatcher(MPalette::instance(viewContext->mainWidget()), this);
}

void SaveAttachmentFileAsDialog::onAccepted()
{
    if (!m_isAttachmentKnown)
        return;
    const QList<QUrl> urls = selectedUrls();
    if (urls.isEmpty()) {
        qCritical() << "No files selected.";
        return;
    }
    const QString path = urls.first().toLocalFile();
    Profile *profile = m_viewContext->profile();
    // Reads the whole section, changes one field and writes it back, so the other folder settings
    // keep their values.
    FoldersConfig folders = FoldersConfig::getFrom(profile);
    folders.m_saveAsDialogStartingDirPath = QFileInfo(path).absolutePath();
    folders.saveTo(profile);

    Engine *engine = m_viewContext->model()->engine();
    // Drops an earlier task for this attachment first, so the new path takes over whatever state
    // the old task was in.
    engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTaskByAttachmentId(m_attachmentId);
    engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
        AttachmentDownloadTask(m_attachmentId, path, AttachmentDownloadTaskState::Active));

    // Outlives the dialog, until the download ends one way or the other.
    QWidget *mainWidget = m_viewContext->mainWidget();
    auto *watcher = new AttachmentDownloadTaskWatcher(m_attachmentId, engine, mainWidget);
    // Copied to a local so that the lambda doesn't capture the dialog, which deletes itself on
    // close.
    const qint64 attachmentId = m_attachmentId;
    connect(watcher, &AttachmentDownloadTaskWatcher::attachmentDownloadTaskUpdatedOrDeleted, watcher,
            [watcher, engine, mainWidget, attachmentId] {
                const AttachmentDownloadTask task =
                    engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
                // A missing task means it was deleted, for example by cancelling, so the watch
                // ends without a toast. States other than Completed keep the watcher waiting.
                if (task.isNull()) {
                    watcher->deleteLater();
                } else if (task.state() == AttachmentDownloadTaskState::Completed) {
                    Toast::popup(TrCommon::fileSaved(), mainWidget->window(), ToastDurationMs);
                    watcher->deleteLater();
                }
            });
}

} // namespace attachment_actions_impl
