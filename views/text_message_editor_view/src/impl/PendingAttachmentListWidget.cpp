/*
 * Keeps the files waiting to be sent and shows one entry with a remove button for each. m_files is
 * the source of truth: a change to it is followed by rebuild, which recreates the entries, and
 * then by the changed signal. Pasted images take a longer path: a worker thread writes them as PNG
 * files, and back on the widget's thread they join the list as temporary files. The temporary flag
 * decides whether removing or discarding an entry also deletes the file from disk.
 */
#include "impl/PendingAttachmentListWidget.h"

#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/AttachmentSubmission.h"
#include "impl/Msg.h"
#include "impl/PrivateFolder.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace text_message_editor_view_impl {

namespace {

// The path of the written PNG, empty on failure (logged).
QString writeImage(const QImage &image)
{
    // The image is encoded in memory first, so a failed encoding leaves no half-written file
    // behind.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        qCritical().noquote() << "Failed to save image into temporary file";
        return QString();
    }
    const QString folder = PendingAttachmentListWidget::imageFolderPath();
    if (folder.isEmpty())
        return QString();
    // Each attempt builds a new name from the time and a random number, so a name that could not
    // be created is not tried again. After eight failures the image is given up.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString path = QDir(folder).absoluteFilePath(
            QStringLiteral("image_%1_%2.png")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")))
                .arg(QRandomGenerator::global()->bounded(10000000)));
        QString error;
        if (PrivateFolder::createNewFile(path, bytes, &error))
            return path;
        qWarning().noquote() << "Failed to create temporary file" << path + ": " + error;
    }
    qCritical().noquote() << "Failed to save image into temporary file";
    return QString();
}

} // namespace

PendingAttachmentListWidget::PendingAttachmentListWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent), m_viewContext(viewContext), m_layout(new QHBoxLayout(this))
{
    const DpiInfo dpi(this);
    m_layout->setContentsMargins(dpi.dipToLogicalX(6), dpi.dipToLogicalY(4), dpi.dipToLogicalX(6),
                                 dpi.dipToLogicalY(4));
    m_layout->setSpacing(dpi.dipToLogicalX(6));
    // The stretch keeps the entries to the left and stays the last layout item; rebuild relies on
    // that.
    m_layout->addStretch(1);
    hide();
}

// Creates the outer folder first and then obtains the inner one through PrivateFolder. writeImage
// treats an empty result as failure.
QString PendingAttachmentListWidget::imageFolderPath()
{
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(temp + QStringLiteral("/Ombrix"));
    return PrivateFolder::obtain(temp + QStringLiteral("/Ombrix/Attachments"));
}

QList<QString> PendingAttachmentListWidget::attachmentFiles() const
{
    QList<QString> paths;
    for (const AttachmentFile &file : m_files)
        paths.append(file.path);
    return paths;
}

// Compares paths as plain text and returns false for one already listed. The earlier entry wins
// with its flag: a file added by the user stays non-temporary when the same path comes again as
// temporary.
bool PendingAttachmentListWidget::addOne(const AttachmentFile &file)
{
    for (const AttachmentFile &present : std::as_const(m_files)) {
        if (present.path == file.path)
            return false;
    }
    m_files.append(file);
    return true;
}

void PendingAttachmentListWidget::addAttachments(const QList<AttachmentFile> &files)
{
    bool isAdded = false;
    // addOne must stand on the left: with the operands swapped, the first success would
    // short-circuit the rest and the later files would never be added.
    for (const AttachmentFile &file : files)
        isAdded = addOne(file) || isAdded;
    if (!isAdded)
        return;
    // One rebuild and one signal cover the whole batch, and a batch of duplicates causes neither.
    rebuild();
    emit changed();
}

void PendingAttachmentListWidget::addFilesToAttach(const QList<QString> &filePaths)
{
    QList<AttachmentFile> files;
    for (const QString &path : filePaths)
        files.append({path, false});
    addAttachments(files);
}

void PendingAttachmentListWidget::addTempFilesToAttach(const QList<QString> &filePaths)
{
    QList<AttachmentFile> files;
    for (const QString &path : filePaths)
        files.append({path, true});
    addAttachments(files);
}

void PendingAttachmentListWidget::addImageAttachment(const QImage &image)
{
    if (image.isNull())
        return;
    // Counts images still being written, which are not yet in m_files.
    ++m_pendingImageCount;
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Lowered before the file is added, so a listener to changed does not count the image both
        // as pending and as attached.
        --m_pendingImageCount;
        const QString path = watcher->result();
        if (!path.isEmpty())
            addTempFilesToAttach({path});
    });
    // Set after the connection, so that the finished signal cannot be missed. The worker gets its
    // own QImage, whose pixel data is shared until one side modifies it.
    watcher->setFuture(QtConcurrent::run(writeImage, image));
}

// Forgets the files but leaves them on disk, temporary ones included, so it suits files that
// something else still needs; discard is the variant that deletes.
void PendingAttachmentListWidget::clear()
{
    hide();
    if (m_files.isEmpty())
        return;
    m_files.clear();
    rebuild();
    emit changed();
}

void PendingAttachmentListWidget::discard()
{
    // Runs before clear, which empties the list that holds the paths and flags. Files chosen by
    // the user are left alone.
    for (const AttachmentFile &file : std::as_const(m_files)) {
        if (file.isTemporary)
            QFile::remove(file.path);
    }
    clear();
}

void PendingAttachmentListWidget::removeAttachment(const QString &filePath)
{
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).path != filePath)
            continue;
        // Just files made for the composer are deleted; for the others, removal ends at the list.
        if (m_files.at(i).isTemporary)
            QFile::remove(filePath);
        m_files.removeAt(i);
        rebuild();
        emit changed();
        return;
    }
}

void PendingAttachmentListWidget::submitAttachments(qint64 textMessageId)
{
    if (m_files.isEmpty())
        return;
    AttachmentSubmission::start(m_viewContext, textMessageId, m_files);
}

void PendingAttachmentListWidget::rebuild()
{
    // Stops at one item, the trailing stretch. takeAt hands over the layout item, and deleting
    // that does not delete its widget, so both are released.
    while (m_layout->count() > 1) {
        QLayoutItem *item = m_layout->takeAt(0);
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const DpiInfo dpi(this);
    int index = 0;
    for (const AttachmentFile &file : std::as_const(m_files)) {
        auto *entry = new QWidget(this);
        auto *entryLayout = new QHBoxLayout(entry);
        entryLayout->setContentsMargins(0, 0, 0, 0);
        entryLayout->setSpacing(dpi.dipToLogicalX(2));
        auto *name = new MLabel(QFileInfo(file.path).fileName(), entry);
        name->setTextElidingEnabled(true);
        name->setMaximumWidth(dpi.dipToLogicalX(160));
        name->setToolTip(file.path);
        auto *remove = new MButton(Glyphs::windowClose(), entry);
        remove->setObjectName(QStringLiteral("RemoveAttachmentButton"));
        remove->setStyle(MButtonStyleLight::global());
        remove->setFocusPolicy(Qt::NoFocus);
        remove->setToolTip(Msg::remove_attachment());
        // The handler keeps its own copy, because file refers to a list element that may be gone
        // by the time of the click.
        const QString path = file.path;
        connect(remove, &MButton::clicked, this, [this, path] { removeAttachment(path); });
        entryLayout->addWidget(name);
        entryLayout->addWidget(remove);
        // Inserts in list order ahead of the stretch: two files take positions 0 and 1, and the
        // stretch moves to 2.
        m_layout->insertWidget(index++, entry);
    }
    setVisible(!m_files.isEmpty());
    updateGeometry();
}

} // namespace text_message_editor_view_impl
