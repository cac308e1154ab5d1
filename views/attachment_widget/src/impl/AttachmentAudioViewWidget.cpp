/*
 * Looks up where the sound was downloaded to, hands that path to a new media player and lets the
 * player fill the whole widget, clipped by a box effect.
 */
#include "impl/AttachmentAudioViewWidget.h"

#include "AttachmentDownloadTaskEngine.h"
#include "Engine.h"
#include "MediaPlayer.h"
#include "Model.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/AttachmentAudioViewMediaPlayerNeedsImpl.h"
#include "impl/RoundedBoxEffect.h"

#include <QVBoxLayout>

namespace attachment_widget_impl {

AttachmentAudioViewWidget::AttachmentAudioViewWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
{
    // The path is read once, here: the download task must exist before this view is built, and the
    // player does not follow a later change of path.
    const AttachmentDownloadTask task =
        viewContext->model()->engine()->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(
            attachmentId);
    // The player takes the needs over.
    m_player = MediaPlayer::createInstance(
        new AttachmentAudioViewMediaPlayerNeedsImpl(task.filePathName(), attachmentId, viewContext), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_player);
    setGraphicsEffect(new RoundedBoxEffect(this));
}

QSize AttachmentAudioViewWidget::sizeHint() const
{
    // The width is fixed and only the height comes from the layout.
    return QSize(DpiInfo(this).dipToLogicalX(WidthInDip), QWidget::sizeHint().height());
}

QSize AttachmentAudioViewWidget::minimumSizeHint() const
{
    // Equal to the hint, so that a layout does not squeeze the player below that width.
    return sizeHint();
}

} // namespace attachment_widget_impl
