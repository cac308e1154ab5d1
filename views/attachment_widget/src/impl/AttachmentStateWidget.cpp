/*
 * Shows one control for an attachment's state and swaps it when the state changes. A change runs
 * from the watcher through contentFor, which picks the kind of content, to createContent, which
 * builds the widget, and on to setCurrentWidget, which replaces the old one and lays out the new.
 * A transfer whose speed meter does not exist yet gets an indicator without one, and a timer runs
 * the same path again later. A click on a download or open button goes to
 * AttachmentDownloadHelper, provided the watcher's state still allows it.
 */
#include "impl/AttachmentStateWidget.h"

#include "AttachmentDownloadTaskEngine.h"
#include "Engine.h"
#include "Model.h"
#include "ViewContext.h"
#include "attachments/download/AttachmentDownloader.h"
#include "attachments/download/AttachmentDownloaderPool.h"
#include "attachments/upload/AttachmentUploadProgressPool.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/AttachmentDataTransferProgressIndicator.h"
#include "impl/AttachmentDownloadHelper.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/StandardModeButtonStyle.h"
#include "impl/ThumbnailModeButtonStyle.h"
#include "impl/Utils.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimer.h"
#include "typography/FontUtil.h"
#include "widgets/button/MButton.h"

#include <QFileInfo>
#include <QHBoxLayout>

namespace attachment_widget_impl {

AttachmentStateWidget::AttachmentStateWidget(qint64 attachmentId, ViewContext *viewContext, bool isThumbnailMode,
                                             QWidget *parent)
    : QWidget(parent)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_isThumbnailMode(isThumbnailMode)
    , m_watcher(AttachmentStateWatcher::findInParentChainOrCreate(this, attachmentId, viewContext))
{
    FontUtil::stepFontSize(-4, this);
    // Queued: a click never loses its button inside the click.
    connect(m_watcher, &AttachmentStateWatcher::stateChanged, this, &AttachmentStateWidget::onAttachmentStateChanged,
            Qt::QueuedConnection);
    connect(MPalette::instance(this), &MPalette::changed, this, &AttachmentStateWidget::onPaletteChanged);
    // The signals report later changes only, so both handlers are called once by hand to set the
    // first colours and content.
    onPaletteChanged();
    onAttachmentStateChanged(m_watcher->state());
}

// The thumbnail mode uses fixed colours because it lies over a picture: the window colour is black
// with alpha 96 of 255, about 38 percent opaque. The standard mode takes its window colour from
// the current palette and so has to be set again when that changes.
void AttachmentStateWidget::onPaletteChanged()
{
    const MPalette *mPalette = MPalette::instance(this);
    QPalette palette = mPalette->qpalette();
    const QColor text = m_isThumbnailMode ? QColor(239, 239, 239) : QColor(255, 255, 255);
    const QColor window = m_isThumbnailMode ? QColor(0, 0, 0, 96) : mPalette->text(3);
    // The three groups get the same colours, so the control looks alike in an active, an inactive
    // and a disabled window.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Window, window);
    }
    setPalette(palette);
}

// Chooses without building anything. Besides the state, the result depends on the mode and, for a
// downloaded attachment, on the disk and the media type.
AttachmentStateWidget::Content AttachmentStateWidget::contentFor(AttachmentStateEx state) const
{
    switch (state) {
    case Initial:
    case ChecksumCalculationOnClientSideInProgress:
    case UploadFromClientToServerInProgress:
    case UploadFromClientToServerPaused:
    case ChecksumVerificationOnServerSideInProgress:
        return m_isThumbnailMode ? Content::Nothing : Content::UploadIndicator;
    case ChecksumCalculationOnClientSideFailed:
    case UploadFromClientToServerFailed:
    case ChecksumVerificationOnServerSideMismatch:
    case ChecksumVerificationOnServerSideFailed:
    case DownloadFromServerToClientFailed:
        return Content::FailureMark;
    case ReadyForDownloadFromServerToClient:
        return Content::DownloadButton;
    case DownloadFromServerToClientInProgress:
    case DownloadFromServerToClientPaused:
        return Content::DownloadIndicator;
    case DownloadedFromServerToClient: {
        const AttachmentDownloadTask task =
            m_viewContext->model()->engine()->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(
                m_attachmentId);
        // The task can outlive its file. If the file is gone from the disk, the download button is
        // offered again although the state is still 13.
        if (task.isNull() || !QFileInfo::exists(task.filePathName()))
            return Content::DownloadButton;
        // In the thumbnail mode a video keeps a button to open it, while other media leave the
        // picture uncovered.
        if (!m_isThumbnailMode || Utils::mediaType(m_attachmentId, m_viewContext) == AttachmentMediaType::Video)
            return Content::OpenButton;
        return Content::Nothing;
    }
    }
    // Reached by a number outside the enum, which then shows nothing.
    return Content::Nothing;
}

void AttachmentStateWidget::onAttachmentStateChanged(AttachmentStateEx state)
{
    // The new content is built before setCurrentWidget deletes the old one, so for a moment both
    // are children of this widget.
    setCurrentWidget(createContent(contentFor(state)));
}

QWidget *AttachmentStateWidget::createContent(Content content)
{
    Model *model = m_viewContext->model();
    switch (content) {
    case Content::Nothing:
        return nullptr;
    case Content::UploadIndicator:
        return createIndicator(model->attachmentUploadProgressPool()->attachmentUploadSpeedMeter(m_attachmentId));
    case Content::DownloadIndicator: {
        AttachmentDownloader *downloader =
            model->attachmentDownloaderPool()->findAttachmentDownloaderByAttachmentId(m_attachmentId);
        // The downloader may not be found, for instance if it went away before this queued call;
        // the null meter then starts the retry.
        return createIndicator(downloader ? downloader->speedMeter() : nullptr);
    }
    case Content::FailureMark:
        return createButton(Glyphs::circleExclamation(), QStringLiteral("failed_btn"), false);
    case Content::DownloadButton:
        return createButton(Glyphs::download(), QStringLiteral("download_attachment_btn"), true);
    case Content::OpenButton:
        return createButton(m_isThumbnailMode ? Glyphs::circleStart() : Glyphs::paperClip(),
                            QStringLiteral("open_downloaded_attachment_btn"), true);
    }
    return nullptr;
}

MButton *AttachmentStateWidget::createButton(const SvgIcon &icon, const QString &objectName, bool isClickable)
{
    auto *button = new MButton(icon, this);
    // The thumbnail mode's padding is chosen by the name: set it before the style.
    button->setObjectName(objectName);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (m_isThumbnailMode)
        button->setStyle(new ThumbnailModeButtonStyle(button));
    else
        button->setStyle(new StandardModeButtonStyle(button));
    // The failure mark passes false and stays unconnected, so clicking it starts nothing from
    // here.
    if (isClickable)
        connect(button, &MButton::clicked, this, &AttachmentStateWidget::downloadOrOpenAttachment);
    return button;
}

// A null meter is passed on to the indicator, so the tile shows one while it waits. A timer that
// is already pending is kept, so repeated state changes do not pile up retries.
QWidget *AttachmentStateWidget::createIndicator(DataProcessingSpeedMeter *speedMeter)
{
    if (!speedMeter && !m_retryTimer) {
        // The transfer has no meter yet: look again in a second, for as long as it takes.
        m_retryTimer = new GreenTimer(this);
        m_retryTimer->setSingleShot(true);
        connect(m_retryTimer, &GreenTimer::timeout, this, &AttachmentStateWidget::recreateIndicator);
        m_retryTimer->start(RetryIntervalMs);
    }
    return new AttachmentDataTransferProgressIndicator(speedMeter, this);
}

// Runs inside the timer's own signal, so the timer is released with deleteLater and not deleted on
// the spot. The pointer is cleared before the content is rebuilt; otherwise createIndicator would
// take the old timer for a pending one and not start the next try. The state is read afresh, so a
// transfer that has ended meanwhile gets the content of its new state.
void AttachmentStateWidget::recreateIndicator()
{
    m_retryTimer->deleteLater();
    m_retryTimer = nullptr;
    onAttachmentStateChanged(m_watcher->state());
}

// Takes over the widget and deletes the previous one at once; null leaves the control empty.
void AttachmentStateWidget::setCurrentWidget(QWidget *widget)
{
    delete m_currentWidget;
    m_currentWidget = widget;
    layoutControls();
}

void AttachmentStateWidget::layoutControls()
{
    // A widget holds one layout at a time, so the old one must go before the new one is installed.
    // Deleting it does not delete the shown widget, which is a child of this widget.
    delete layout();
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (m_currentWidget)
        box->addWidget(m_currentWidget);
    // The size is fixed even with no content, so what lies around the control does not shift when
    // a button comes or goes.
    const int side = m_isThumbnailMode ? ThumbnailModeSizeInDip : StandardModeSizeInDip;
    setFixedSize(DpiInfo(this).dipToLogicalSize(side));
}

void AttachmentStateWidget::downloadOrOpenAttachment()
{
    // State changes arrive here queued, so a button can be clicked after the watcher has moved on.
    // Asking the watcher again drops such a click, for example when the download is already
    // running.
    const AttachmentStateEx state = m_watcher->state();
    if (state == ReadyForDownloadFromServerToClient || state == DownloadedFromServerToClient)
        AttachmentDownloadHelper(m_attachmentId, m_viewContext).run();
}

} // namespace attachment_widget_impl
