/*
 * Saves the picture's bytes in the format they already have, with no decoding and encoding. The
 * action shows itself while there are bytes to save and follows the picture through a watcher. A
 * trigger leads by way of the event loop to save(), which proposes a name, asks for a path and
 * hands the write to a worker thread. The result comes back to the action's thread, which reports
 * it through saved().
 */
#include "impl/user_picture/SaveUserPictureAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"

#include "Engine.h"
#include "Model.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"
#include "ViewContext.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "misc/FileUtil.h"
#include "widgets/toast/Toast.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace user_actions_impl {

namespace {

constexpr int ToastDurationMs = 2000;

// Shared by all instances of the action; while it is empty, save() uses the dialog.
SaveUserPictureAction::FileChooser &fileChooser()
{
    static SaveUserPictureAction::FileChooser chooser;
    return chooser;
}

QString chooseWithDialog(const QString &proposedFilePath, const QString &nameFilter)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(QFileInfo(proposedFilePath).absolutePath());
    dialog.selectFile(QFileInfo(proposedFilePath).fileName());
    dialog.setNameFilter(nameFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return QString();
    // A URL that is not a local file gives an empty path, which save() takes as a cancel.
    return dialog.selectedUrls().constFirst().toLocalFile();
}

} // namespace

SaveUserPictureAction::SaveUserPictureAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::saveFile(), Msg::saveImageAs() + QStringLiteral("..."), viewContext, parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("saveUserPictureAction"));
    auto *watcher = new UserPictureWatcher(userId, viewContext->model()->engine(), this);
    connect(watcher, &UserPictureWatcher::changed, this, &SaveUserPictureAction::refresh);
    refresh();
}

void SaveUserPictureAction::refresh()
{
    setEnabled(true);
    // The picture can come or go while the action exists, hence the watcher that calls this.
    setVisible(!imageData().isEmpty());
}

QByteArray SaveUserPictureAction::imageData() const
{
    return viewContext()->model()->engine()->userPictureEngine()->findUserPictureByUserId(m_userId).imageData();
}

QString SaveUserPictureAction::imageFormat() const
{
    // QBuffer works on this array without a copy of its own, so the local must outlive the reader.
    QByteArray data = imageData();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Read from the data itself, as there is no file name to go by; empty if the reader does not
    // recognise it.
    return QString::fromLatin1(QImageReader(&buffer).format());
}

QString SaveUserPictureAction::fileBaseName(const QString &userName)
{
    QString name = userName;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Runs after the separators are replaced: "../a" becomes ".._a" and then "_a". A name of dots
    // alone ends up empty and falls back to "user".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("user") : name;
}

void SaveUserPictureAction::setFileChooserForTesting(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void SaveUserPictureAction::onTriggered()
{
    // Lets the trigger return before the modal dialog opens. With the action as context, the call
    // is dropped if the action is deleted first.
    QTimer::singleShot(0, this, &SaveUserPictureAction::save);
}

void SaveUserPictureAction::save()
{
    // Taken once, before the dialog, so a picture that changes while it is open does not alter
    // what is written.
    const QByteArray data = imageData();
    if (data.isEmpty())
        return;
    const User user = findUser(viewContext(), m_userId);
    if (user.isNull())
        return;
    const QString format = imageFormat();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString proposed = QDir(desktop).filePath(fileBaseName(user.userName()) + QLatin1Char('.') + format);
    // For png the filter is "Images (*.png)"; with an unknown format it is "Images (*.*)".
    const QString filter = QStringLiteral("Images (*.") + (format.isEmpty() ? QStringLiteral("*") : format)
        + QLatin1Char(')');
    const QString filePath = fileChooser() ? fileChooser()(proposed, filter) : chooseWithDialog(proposed, filter);
    if (filePath.isEmpty())
        return;
    // The bytes as stored, written off the GUI thread.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // Deletion waits for the event loop, so the result can still be read below.
        watcher->deleteLater();
        const bool isSaved = watcher->result();
        if (isSaved)
            Toast::popup(TrCommon::fileSaved(), this, ToastDurationMs);
        // Sent for a failed write too, whereas the toast appears on success alone. A cancelled
        // save sends nothing.
        emit saved(isSaved);
    });
    // Path and bytes are captured by value, so the worker does not touch the action.
    watcher->setFuture(QtConcurrent::run([filePath, data] { return FileUtil::writeAll(filePath, data); }));
}

} // namespace user_actions_impl
