/*
 * Builds a window of four rows with an attachment's file name, size, checksum and creation time.
 * popup() hands ToolWidget a factory and a key; the constructor creates the rows, lays them out
 * and fills them from the attachment engine. Nothing here watches the attachment, so later changes
 * show only after another refresh().
 */
#include "impl/AttachmentInfoDialog.h"

#include "impl/AttachmentInfoWidget.h"
#include "impl/Msg.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "misc/DataSizeFormatter.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QDateTime>
#include <QLocale>
#include <QVBoxLayout>

namespace attachment_actions_impl {

AttachmentInfoDialog::AttachmentInfoDialog(qint64 attachmentId, ViewContext *viewContext)
    : QWidget(nullptr)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_fileName(new AttachmentInfoWidget(this))
    , m_fileSize(new AttachmentInfoWidget(this))
    , m_checksum(new AttachmentInfoWidget(this))
    , m_created(new AttachmentInfoWidget(this))
{
    setWindowTitle(Msg::attachmentInfo());
    m_fileName->setTitle(Msg::infoFileName());
    m_fileSize->setTitle(Msg::infoFileSize());
    m_checksum->setTitle(Msg::infoSha1());
    m_created->setTitle(Msg::infoCreated());
    relayout();
    refresh();
}

void AttachmentInfoDialog::popup(qint64 attachmentId, ViewContext *viewContext)
{
    // The key joins class name, profile and attachment id, so one id in two profiles gives two
    // keys. Q_FUNC_INFO has to be read here and not in the lambda below, where it would name
    // another function.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName(), attachmentId);
    ToolWidget::popup([attachmentId, viewContext] { return new AttachmentInfoDialog(attachmentId, viewContext); },
                      viewContext->hostForToolWidget(), key);
}

void AttachmentInfoDialog::relayout()
{
    // A widget takes a new layout only once the old one is gone. Deleting a layout leaves the row
    // widgets alive, and on the first call there is none to delete.
    delete layout();
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    for (AttachmentInfoWidget *row : {m_fileName, m_fileSize, m_checksum, m_created})
        layout->addWidget(row);
}

void AttachmentInfoDialog::refresh()
{
    const Attachment attachment =
        m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    m_fileName->setInfo(attachment.fileName());
    m_fileSize->setInfo(DataSizeFormatter::format(attachment.fileSize()));
    // Two hex digits per byte: a 20-byte SHA-1 sum becomes 40 characters.
    m_checksum->setInfo(QString::fromLatin1(attachment.fileChecksum().toHex()));
    // English month names and AM/PM whatever the system's locale.
    m_created->setInfo(QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(attachment.createdUtcMillis(), Qt::UTC).toLocalTime(),
                                             QStringLiteral("MMM dd, yyyy HH:mm:ss AP")));
}

} // namespace attachment_actions_impl
