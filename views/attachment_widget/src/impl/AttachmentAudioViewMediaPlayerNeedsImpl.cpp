/*
 * Answers the player's questions from values fixed at construction. The attachment id and the
 * context are kept only to be passed on when the player asks for its controls.
 */
#include "impl/AttachmentAudioViewMediaPlayerNeedsImpl.h"

#include "MediaPlayer.h"
#include "impl/AttachmentAudioViewMediaPlayerControlsWidget.h"

namespace attachment_widget_impl {

AttachmentAudioViewMediaPlayerNeedsImpl::AttachmentAudioViewMediaPlayerNeedsImpl(const QString &filePathName,
                                                                                 qint64 attachmentId,
                                                                                 ViewContext *viewContext)
    : m_filePathName(filePathName)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
{
}

QString AttachmentAudioViewMediaPlayerNeedsImpl::url() const
{
    // A plain file path, without a URL scheme.
    return m_filePathName;
}

QWidget *AttachmentAudioViewMediaPlayerNeedsImpl::createMediaPlayerControls(MediaPlayer *player)
{
    // The controls make the player their parent, so they are destroyed with it.
    return new AttachmentAudioViewMediaPlayerControlsWidget(player, m_attachmentId, m_viewContext);
}

bool AttachmentAudioViewMediaPlayerNeedsImpl::autoplay()
{
    return false;
}

} // namespace attachment_widget_impl
