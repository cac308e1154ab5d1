/*
 * Implements three ways to attach something to an existing message: a file from a dialog, the
 * clipboard's content and a snipped area of the screen. The dialog path starts the upload workflow
 * directly, while the other two end in AttachmentsPreviewWidget, where the user decides. Each
 * constructor installs the permission watcher that guards its action. Work that outlasts the
 * trigger uses copied values, because the action itself may be gone by then.
 */
#include "impl/AttachActions.h"

#include "impl/AttachmentsPreviewWidget.h"
#include "impl/Msg.h"
#include "impl/TextMessageActionsResources.h"

#include "Controller.h"
#include "EntityAccents.h"
#include "Network.h"
#include "TextMessageEngine.h"
#include "Engine.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/FoldersConfig.h"
#include "glyphs/Glyphs.h"
#include "misc/MimeUtil.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/screen_snipping/ScreenSnippingHelper.h"
#include "widgets/screen_snipping/ScreenSnippingTool.h"

#include <QClipboard>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace text_message_actions_impl {

AttachFileAction::AttachFileAction(const TextMessageActionContext &context)
    : TextMessageAction(Glyphs::paperClip(), Msg::attachFile(), context)
{
    setPermissionWatcher(new CreateAttachmentForExistingTextMessagePermissionWatcher(
        context.textMessageId(), context.myUserId(), context.engine(), this));
}

void AttachFileAction::onTriggered()
{
    // Copied out of the action, since the deferred call runs after onTriggered() has returned. The
    // QPointer turns null if the view context is destroyed meanwhile.
    QPointer<ViewContext> viewContext = this->viewContext();
    const qint64 textMessageId = context().textMessageId();
    // The zero timer lets the trigger, and a menu that may have caused it, finish before the
    // dialog starts its own event loop.
    QTimer::singleShot(0, viewContext.data(), [viewContext, textMessageId] {
        if (!viewContext)
            return;
        Engine *engine = viewContext->model()->engine();
        // The message may have been deleted since the action was built, so it is looked up again
        // in the local store.
        if (engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId).isNull()) {
            qCritical().noquote() << "Cannot attach file to text message (" + QString::number(textMessageId)
                                         + "): text message not found";
            return;
        }
        const FoldersConfig folders = FoldersConfig::getFrom(viewContext->profile());
        // A throwaway object stands in as the accenter while the dialog is open; it is deleted
        // right after, before the early returns below.
        auto *accenter = new QObject();
        EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::TextMessage, textMessageId, accenter);
        const QString path =
            QFileDialog::getOpenFileName(nullptr, Msg::attachFileCaption(), folders.m_fileShareDirPath, QString());
        delete accenter;
        // An empty path means that the dialog was cancelled, which is no error and is not logged.
        if (path.isEmpty())
            return;
        // isFile() is false for a folder and for a path that does not exist, so both stop here.
        if (!QFileInfo(path).isFile()) {
            qCritical().noquote() << "Is not a file:" << path;
            return;
        }
        // The nested loop of the dialog may have outlived the profile.
        if (!viewContext)
            return;
        // The settings are read again because they may have been saved while the dialog was open.
        // Just the folder is replaced: /data/in/a.txt stores /data/in.
        FoldersConfig changed = FoldersConfig::getFrom(viewContext->profile());
        changed.m_fileShareDirPath = QFileInfo(path).path();
        changed.saveTo(viewContext->profile());
        viewContext->controller()->startAttachFilesWorkflow(textMessageId, {path});
    });
}

AttachFilesFromClipboardAction::AttachFilesFromClipboardAction(const TextMessageActionContext &context)
    : TextMessageAction(Glyphs::paperClip(), QString(), context)
{
    setPermissionWatcher(
        new UpdateTextMessagePermissionWatcher(context.textMessageId(), context.myUserId(), context.engine(), this));
    // Run once the watcher is set, so that text and visibility match the clipboard from the start;
    // later changes arrive through the signal below.
    refresh();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &AttachFilesFromClipboardAction::refresh);
}

QStringList AttachFilesFromClipboardAction::clipboardLocalFiles()
{
    return MimeUtil::toLocalFilesPaths(QGuiApplication::clipboard()->mimeData());
}

void AttachFilesFromClipboardAction::refresh()
{
    // The base refresh goes first, because the state set below has to have the last word.
    TextMessageAction::refresh();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    bool isUsable = false;
    // The order of image, URLs and text is the same as in onTriggered(), so the label names what
    // will be attached. hasText() is also true for a list of URLs, so text has to come last.
    if (data && data->hasImage()) {
        setSvgIcon(Resources::global()->attachImageFromClipboardIcon);
        setText(Msg::attachImageFromClipboard());
        isUsable = true;
    } else if (data && data->hasUrls()) {
        setText(Msg::attachFilesFromClipboard());
        // URLs that yield no local path hide the action even if the clipboard holds text as well,
        // since the text branch is then not reached.
        isUsable = !clipboardLocalFiles().isEmpty();
    } else if (data && data->hasText()) {
        setText(Msg::attachTextFromClipboard());
        isUsable = !data->text().isEmpty();
    }
    if (!isUsable) {
        setEnabled(false);
        setVisible(false);
        return;
    }
    // A denied permission hides the action, while a missing login merely disables it: granted but
    // offline gives a visible, greyed entry.
    const bool isGranted = isPermissionGranted();
    setEnabled(isGranted && viewContext()->network()->isLoggedIn());
    setVisible(isGranted);
}

void AttachFilesFromClipboardAction::onTriggered()
{
    // Read afresh, since the clipboard can change between the last refresh and the click.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    if (data->hasImage()) {
        // hasImage() says that an image is offered, not that it can be decoded, so the result can
        // still be null.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull()) {
            qCritical() << "Failed to load image from clipboard.";
            return;
        }
        AttachmentsPreviewWidget::popup(context(), AttachmentSource(image));
    } else if (data->hasUrls()) {
        const QStringList files = clipboardLocalFiles();
        if (!files.isEmpty())
            AttachmentsPreviewWidget::popup(context(), AttachmentSource(QList<QString>(files)));
    } else if (data->hasText()) {
        const QString text = data->text();
        if (!text.isEmpty())
            AttachmentsPreviewWidget::popup(context(), AttachmentSource(text));
    }
}

AttachScreenAreaAction::AttachScreenAreaAction(const TextMessageActionContext &context)
    : TextMessageAction(Glyphs::snippingTool(), Msg::attachSnip(), context)
{
    setPermissionWatcher(
        new UpdateTextMessagePermissionWatcher(context.textMessageId(), context.myUserId(), context.engine(), this));
    // From this constructor's body, virtual calls reach this class's isPermissionGranted(); during
    // the base constructor they could not.
    refresh();
}

bool AttachScreenAreaAction::isPermissionGranted() const
{
    // An unavailable snipping tool counts as a denied permission, so it needs no state of its own.
    return TextMessageAction::isPermissionGranted() && ScreenSnippingTool::isFeatureAvailable();
}

void AttachScreenAreaAction::onTriggered()
{
    if (!ScreenSnippingTool::isFeatureAvailable())
        return;
    QWidget *mainWidget = viewContext()->mainWidget();
    auto *helper = new ScreenSnippingHelper(mainWidget, mainWidget);
    // The screenshot arrives later, when this action may be gone, so the message, window and view
    // context are captured by value and a new context is built from them. With the window as
    // receiver, the connection ends when the window does.
    const TextMessage message = context().textMessage();
    ViewContext *viewContext = this->viewContext();
    connect(helper, &ScreenSnippingHelper::screenshotReady, mainWidget, [message, mainWidget, viewContext](const QImage &image) {
        AttachmentsPreviewWidget::popup(TextMessageActionContext(message, mainWidget, viewContext),
                                        AttachmentSource(image));
    });
}

} // namespace text_message_actions_impl
