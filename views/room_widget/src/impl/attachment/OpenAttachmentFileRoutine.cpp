/*
 * Receives requests to open a downloaded attachment from the model's events and from the view
 * context, and brings both to onOpenAttachmentFileRequested(). That method drops requests for
 * other rooms and then picks the confirmation box, the desktop's application, a video window or a
 * tool widget. The check for programs and installers has to stay ahead of the other choices,
 * because each of those opens the file at once. The parent object, if it is a widget, supplies the
 * window for the boxes and the tool widget.
 */
#include "impl/attachment/OpenAttachmentFileRoutine.h"

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "FileViewer.h"
#include "Model.h"
#include "ModelEvents.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/attachment/OpenFileFailedBox.h"
#include "impl/attachment/RunExecutableConfirmationBox.h"
#include "impl/attachment/VideoViewDialog.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"
#include "widgets/window/WidgetUtil.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QScreen>
#include <QSet>

namespace room_widget_impl {

namespace {

// Entries must be lower case and without a dot, because they are compared with QFileInfo::suffix()
// in lower case. suffix() gives only the part after the last dot, so an entry with a dot inside
// would match nothing.
const QSet<QString> &installerSuffixes()
{
    static const QSet<QString> suffixes{
        QStringLiteral("aab"),  QStringLiteral("apk"),   QStringLiteral("appx"),       QStringLiteral("appxbundle"),
        QStringLiteral("appimage"), QStringLiteral("deb"), QStringLiteral("dmg"),      QStringLiteral("flatpakref"),
        QStringLiteral("mpkg"), QStringLiteral("msi"),   QStringLiteral("msix"),       QStringLiteral("msixbundle"),
        QStringLiteral("msu"),  QStringLiteral("pkg"),   QStringLiteral("rpm"),        QStringLiteral("run"),
        QStringLiteral("snap"), QStringLiteral("xapk")};
    return suffixes;
}

// Content types that run as programs whatever their permission bits: executables, shared
// libraries, scripts, desktop launchers, Java archives and Windows programs.
bool isProgramMimeType(const QString &filePathName)
{
    static const char *const programTypes[] = {
        "application/x-executable",       "application/x-sharedlib",     "application/x-shellscript",
        "application/x-desktop",          "application/x-java-archive",  "application/java-archive",
        "application/x-ms-dos-executable", "application/x-msdownload",   "application/x-ms-shortcut",
        "application/vnd.microsoft.portable-executable", "application/x-msi", "text/x-python",
        "application/x-perl",             "application/x-ruby",          "application/x-php",
    };
    // The default match mode looks at the content as well as the name, so a script saved as
    // "notes" without a suffix can still be recognised.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(filePathName);
    // inherits() accepts the type itself and types derived from it, so the list needs only the
    // base types.
    for (const char *name : programTypes)
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    return false;
}

} // namespace

OpenAttachmentFileRoutine::OpenAttachmentFileRoutine(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &OpenAttachmentFileRoutine::onModelEvent);
    connect(viewContext, &ViewContext::openAttachmentFileRequested, this,
            &OpenAttachmentFileRoutine::onOpenAttachmentFileRequested);
}

// The executable permission is tested first, then the suffix, then the content type, and the first
// hit decides the wording of the warning. "Setup.MSI" without the permission gives the suffix
// "msi" and so Installer, although the later content check also lists an MSI type; with the
// permission it is Executable.
std::optional<RunConfirmationFileType> OpenAttachmentFileRoutine::runConfirmationFileType(
    const QString &filePathName)
{
    const QFileInfo info(filePathName);
    if (info.isExecutable())
        return RunConfirmationFileType::Executable;
    if (installerSuffixes().contains(info.suffix().toLower()))
        return RunConfirmationFileType::Installer;
    if (isProgramMimeType(filePathName))
        return RunConfirmationFileType::Executable;
    return std::nullopt;
}

void OpenAttachmentFileRoutine::onModelEvent(const ModelEvent &event)
{
    // The cast relies on the type tag just tested; an event of another type must not reach it.
    if (event.type() == ModelEventType::OpenAttachmentFileRequested)
        onOpenAttachmentFileRequested(
            static_cast<const OpenAttachmentFileRequestedModelEvent &>(event).attachmentDownloadTask());
}

void OpenAttachmentFileRoutine::onOpenAttachmentFileRequested(const AttachmentDownloadTask &task)
{
    const Attachment attachment =
        m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(task.attachmentId());
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(task.attachmentId());
        return;
    }
    // Neither signal is filtered by room before it arrives, so without this test a routine would
    // also open files that belong to another room.
    if (attachment.roomId() != m_roomId)
        return;
    const QString path = task.filePathName();
    auto *roomWidget = qobject_cast<QWidget *>(parent());
    QWidget *window = roomWidget ? roomWidget->window() : nullptr;

    // The box takes over from here and opens the file itself after "Yes", so this method must
    // return without touching the file.
    if (const auto type = runConfirmationFileType(path)) {
        (new RunExecutableConfirmationBox(path, *type, window))->popup();
        return;
    }

    // The viewer starts without a parent, so each path below has to give it an owner or delete it:
    // the video dialog adopts it, and otherwise the tool widget does or the last line deletes it.
    FileViewer *viewer = FileViewer::createInstance(path, nullptr);
    if (!viewer) {
        openWithDesktopApplication(path, window);
        return;
    }
    // The viewer is titled by the name the user knows, not by the path of the download,
    // which may lie in the profile's media cache under a numbered name.
    viewer->setWindowTitle(attachment.fileName());
    if (viewer->mediaType().value() == FileViewerMediaType::Video) {
        auto *dialog = new VideoViewDialog(viewer);
        dialog->setWindowTitle(attachment.fileName());
        const QSize hint = dialog->sizeHint();
        const QScreen *screen = dialog->screen();
        // Both sides must be strictly smaller than the screen. On a 1920x1080 screen a hint of
        // 1280x720 opens at that size, while 1920x800 is as wide as the screen and opens
        // maximized. Without a screen to compare with, the hint is used as it is.
        if (!screen
            || (hint.width() < screen->size().width() && hint.height() < screen->size().height())) {
            dialog->resize(hint);
            WidgetUtil::showRaiseActivate(dialog);
            WidgetUtil::alignToCenter(dialog);
        } else {
            dialog->showMaximized();
            WidgetUtil::showRaiseActivate(dialog);
        }
        return;
    }
    // Records whether popup() called the factory. The lambda writes to a local variable by
    // reference, so it may run only while popup() is still on the stack.
    bool used = false;
    ToolWidget::popup([viewer, &used]() -> QWidget * { used = true; return viewer; }, window,
                      ToolWidgetKey(QStringLiteral("AttachmentViewer"), m_viewContext->profile()->profileName(),
                                    task.attachmentId()),
                      ToolWidgetOptions().setMaximizePolicy(OverlayWidget::AlwaysMaximize));
    // An open viewer of the same attachment was raised instead.
    if (!used)
        delete viewer;
}

} // namespace room_widget_impl
