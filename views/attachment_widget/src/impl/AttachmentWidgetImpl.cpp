/*
 * Chooses the view for an attachment by its media type and by what is on the server and on the
 * disk, and swaps views as the state changes. The constructor sets up the shared watcher, and its
 * signal leads to onAttachmentStateChanged, which checks that the attachment still exists, asks
 * wantedView and hands the answer to setView. While the attachment is missing, the whole widget is
 * hidden.
 */
#include "impl/AttachmentWidgetImpl.h"

#include "AttachmentEngine.h"
#include "EntityAccents.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "ViewContext.h"
#include "impl/AttachmentAudioViewWidget.h"
#include "impl/AttachmentStandardViewWidget.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/AttachmentVideoViewWidget.h"
#include "impl/Utils.h"

#include <QDebug>
#include <QVBoxLayout>

namespace attachment_widget_impl {

AttachmentWidgetImpl::AttachmentWidgetImpl(qint64 attachmentId, ViewContext *viewContext, QWidget *parent)
    : AttachmentWidget(parent)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("attachment_widget_impl::AttachmentWidgetImpl"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId).isNull()) {
        hideForMissingAttachment();
        // Without a watcher no state change arrives, so a widget built for a missing attachment is
        // not shown again from here.
        return;
    }
    // Must come before the first view is built: the views' widgets climb the parent chain and find
    // this watcher instead of making their own.
    m_watcher = AttachmentStateWatcher::findInParentChainOrCreate(this, attachmentId, viewContext);
    connect(m_watcher, &AttachmentStateWatcher::stateChanged, this, &AttachmentWidgetImpl::onAttachmentStateChanged);
    onAttachmentStateChanged();
    EntityAccents::instance(viewContext)->registerAccentedWidget(EntityType::Attachment, attachmentId, this);
}

void AttachmentWidgetImpl::hideForMissingAttachment()
{
    hide();
    // Remembers that the hiding was done here, so that show() later undoes just this and not a
    // hide() called by the owner.
    m_isHiddenForMissingAttachment = true;
    qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(m_attachmentId);
}

void AttachmentWidgetImpl::onAttachmentStateChanged()
{
    if (m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId).isNull()) {
        hideForMissingAttachment();
        return;
    }
    if (m_isHiddenForMissingAttachment) {
        m_isHiddenForMissingAttachment = false;
        show();
    }
    setView(wantedView());
}

// Audio gets its player view once the file is on the disk, and a video its picture once it is
// uploaded and has a server thumbnail; until then both use the standard view without a thumbnail.
// Other media get the standard view with one.
AttachmentWidgetImpl::View AttachmentWidgetImpl::wantedView() const
{
    switch (Utils::mediaType(m_attachmentId, m_viewContext)) {
    case AttachmentMediaType::Audio:
        return Utils::isDownloadedAndExists(m_attachmentId, m_viewContext) ? View::Audio : View::Standard;
    case AttachmentMediaType::Video: {
        const Attachment attachment =
            m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
        return Utils::isUploadedToServer(m_attachmentId, m_viewContext) && attachment.properties().hasThumbnail()
            ? View::Video
            : View::Standard;
    }
    default:
        return View::StandardWithThumbnail;
    }
}

// Keeps the present view if it already suits. The two standard kinds share one widget, so moving
// between them just switches the thumbnail. On the first call m_viewWidget is null, the casts fail
// and a view is built.
void AttachmentWidgetImpl::setView(View view)
{
    const bool isStandard = view == View::Standard || view == View::StandardWithThumbnail;
    if (auto *standard = qobject_cast<AttachmentStandardViewWidget *>(m_viewWidget); standard && isStandard) {
        standard->setThumbnailEnabled(view == View::StandardWithThumbnail);
        return;
    }
    if ((view == View::Video && qobject_cast<AttachmentVideoViewWidget *>(m_viewWidget))
        || (view == View::Audio && qobject_cast<AttachmentAudioViewWidget *>(m_viewWidget)))
        return;
    if (m_viewWidget) {
        // deleteLater lets code of the old view that is still running finish. Hiding it first
        // keeps the two views from showing together until then.
        m_viewWidget->hide();
        m_viewWidget->deleteLater();
    }
    switch (view) {
    case View::Standard:
    case View::StandardWithThumbnail: {
        auto *standard = new AttachmentStandardViewWidget(m_attachmentId, m_viewContext, this);
        standard->setThumbnailEnabled(view == View::StandardWithThumbnail);
        m_viewWidget = standard;
        break;
    }
    case View::Video:
        m_viewWidget = new AttachmentVideoViewWidget(m_attachmentId, m_viewContext, this);
        break;
    case View::Audio:
        m_viewWidget = new AttachmentAudioViewWidget(m_attachmentId, m_viewContext, this);
        break;
    }
    m_layout->addWidget(m_viewWidget);
}

} // namespace attachment_widget_impl
