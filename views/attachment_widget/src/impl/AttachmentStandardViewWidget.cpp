/*
 * Holds both faces of a tile from the start and switches between them by visibility. The choice is
 * made anew in one method, which runs at construction, on each state change, when the thumbnail
 * changes and when thumbnails are switched on or off. Clicks on the thumbnail lead to the same
 * download helper as clicks on the file name.
 */
#include "impl/AttachmentStandardViewWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/AttachmentDownloadHelper.h"
#include "impl/AttachmentStandardPanelWidget.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/AttachmentStateWidget.h"
#include "impl/AttachmentThumbnailLayoutItem.h"
#include "impl/AttachmentThumbnailWidget.h"
#include "impl/Utils.h"

#include <QVBoxLayout>

namespace attachment_widget_impl {

// The watcher is declared before the two faces and so is set up before them; the labels in the
// panel look for one along their parent chain.
AttachmentStandardViewWidget::AttachmentStandardViewWidget(qint64 attachmentId, ViewContext *viewContext,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_watcher(AttachmentStateWatcher::findInParentChainOrCreate(this, attachmentId, viewContext))
    , m_thumbnail(new AttachmentThumbnailWidget(attachmentId, viewContext, this))
    , m_panel(new AttachmentStandardPanelWidget(attachmentId, viewContext, this))
{
    setObjectName(QStringLiteral("attachment_widget_impl::AttachmentStandardViewWidget"));
    m_thumbnail->setCenterWidget(new AttachmentStateWidget(attachmentId, viewContext, true, m_thumbnail));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalY(8));
    // QLayout::addItem takes over the item but does not reparent its widget, which is why the
    // thumbnail was created as a child of this view.
    layout->addItem(new AttachmentThumbnailLayoutItem(m_thumbnail));
    layout->addWidget(m_panel);

    connect(m_watcher, &AttachmentStateWatcher::stateChanged, this,
            &AttachmentStandardViewWidget::updateThumbnailOrPanel);
    connect(m_thumbnail, &AttachmentThumbnailWidget::thumbnailChanged, this,
            &AttachmentStandardViewWidget::updateThumbnailOrPanel);
    connect(m_thumbnail, &AttachmentThumbnailWidget::clicked, this, &AttachmentStandardViewWidget::onThumbnailClicked);
    // Thumbnails are off by default, so this first call shows the panel.
    updateThumbnailOrPanel();
}

void AttachmentStandardViewWidget::setThumbnailEnabled(bool enabled)
{
    if (enabled == m_isThumbnailEnabled)
        return;
    m_isThumbnailEnabled = enabled;
    updateThumbnailOrPanel();
}

void AttachmentStandardViewWidget::updateThumbnailOrPanel()
{
    // All three are needed: thumbnails switched on, an image present, and the file on the server.
    // During an upload the panel therefore stays, and with it the state and transfer lines.
    const bool isThumbnailShown = m_isThumbnailEnabled && !m_thumbnail->thumbnailImage().isNull()
        && Utils::isUploadedToServer(m_attachmentId, m_viewContext);
    m_thumbnail->setVisible(isThumbnailShown);
    m_panel->setVisible(!isThumbnailShown);
    // The two faces differ in size, so the enclosing layout is told to ask for the size hint
    // again.
    updateGeometry();
}

void AttachmentStandardViewWidget::onThumbnailClicked()
{
    const AttachmentStateEx state = m_watcher->state();
    // Clicks are ignored in other states. During a download, for instance, the helper could find
    // the active task and try to open a file that is not complete.
    if (state == ReadyForDownloadFromServerToClient || state == DownloadedFromServerToClient)
        AttachmentDownloadHelper(m_attachmentId, m_viewContext).run();
}

} // namespace attachment_widget_impl
