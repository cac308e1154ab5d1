/*
 * Paints an attachment's thumbnail, or the current frame of its animation, stretched over the
 * widget's area. The cache's signal brings a new picture and the watcher's signal a new state;
 * both can lead to tryMakeMovie, which creates the movie once the downloaded file is complete.
 * From then on m_movie decides what is painted, turns clicks off and keeps the arrow cursor.
 * Showing and hiding the widget starts, resumes and pauses the movie.
 */
#include "impl/AttachmentThumbnailWidget.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentThumbnailCache.h"
#include "Engine.h"
#include "Model.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/RoundedBoxEffect.h"
#include "impl/Utils.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/layout/MStackedLayout.h"

#include <QFileInfo>
#include <QMovie>
#include <QPainter>

namespace attachment_widget_impl {

AttachmentThumbnailWidget::AttachmentThumbnailWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_clickWatcher(new MouseClickWatcher(this))
{
    setObjectName(QStringLiteral("attachment_widget_impl::AttachmentThumbnailWidget"));
    setGraphicsEffect(new RoundedBoxEffect(this));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &AttachmentThumbnailWidget::onClicked);
    connect(AttachmentThumbnailCache::instance(viewContext), &AttachmentThumbnailCache::changed, this,
            &AttachmentThumbnailWidget::onAttachmentThumbnailChanged);
    AttachmentStateWatcher *watcher = AttachmentStateWatcher::findInParentChainOrCreate(this, attachmentId, viewContext);
    connect(watcher, &AttachmentStateWatcher::stateChanged, this, &AttachmentThumbnailWidget::onAttachmentStateChanged);
    // The watcher already has a state and signals only changes, so the first one is applied by
    // hand.
    onAttachmentStateChanged(watcher->state());
    // The first question starts the cache's fetch.
    thumbnailImage();
}

// Deletes the previous centre widget, so the widget passed in must not be the one already shown.
// The old layout goes too, since a second one cannot be installed beside it.
void AttachmentThumbnailWidget::setCenterWidget(QWidget *widget)
{
    delete layout();
    delete m_centerWidget;
    m_centerWidget = widget;
    if (!widget)
        return;
    auto *stack = new MStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(widget, Qt::AlignCenter);
}

QImage AttachmentThumbnailWidget::thumbnailImage() const
{
    return AttachmentThumbnailCache::instance(m_viewContext)->attachmentThumbnail(m_attachmentId, DpiInfo(this));
}

QSize AttachmentThumbnailWidget::sizeHint() const
{
    const QImage image = thumbnailImage();
    if (image.isNull())
        return QSize(0, 0);
    // The image is measured in device pixels and the hint in logical ones: 400 by 300 at a ratio
    // of 2 gives 200 by 150.
    const double ratio = image.devicePixelRatio();
    return QSize(qRound(image.width() / ratio), qRound(image.height() / ratio));
}

QSize AttachmentThumbnailWidget::minimumSizeHint() const
{
    return QSize(0, 0);
}

bool AttachmentThumbnailWidget::hasHeightForWidth() const
{
    return true;
}

int AttachmentThumbnailWidget::heightForWidth(int width) const
{
    const QImage image = thumbnailImage();
    if (image.isNull() || image.width() <= 0)
        return 0;
    // The pixel ratio cancels out in the aspect, and the width is capped at the hint. For 400 by
    // 300 at a ratio of 2, a width of 100 gives 75, while a width of 500 counts as 200 and gives
    // 150.
    return qRound(double(image.height()) / image.width() * qMin(width, sizeHint().width()));
}

void AttachmentThumbnailWidget::onClicked()
{
    if (!m_movie)
        emit clicked();
}

void AttachmentThumbnailWidget::setCursorShape(Qt::CursorShape shape)
{
    m_clickWatcher->setMouseOverTargetCursor(QCursor(shape));
}

// The hand cursor promises a click, so it is set in the two states with something to download or
// open, and not once a movie exists, as onClicked is silent then.
void AttachmentThumbnailWidget::onAttachmentStateChanged(AttachmentStateEx state)
{
    if (state == ReadyForDownloadFromServerToClient) {
        if (!m_movie)
            setCursorShape(Qt::PointingHandCursor);
    } else if (state == DownloadedFromServerToClient) {
        if (!m_movie) {
            setCursorShape(Qt::PointingHandCursor);
            tryMakeMovie();
        }
    } else {
        setCursorShape(Qt::ArrowCursor);
    }
}

void AttachmentThumbnailWidget::onAttachmentThumbnailChanged(qint64 attachmentId)
{
    // The cache serves the whole profile, so news of other attachments arrives here too.
    if (attachmentId != m_attachmentId)
        return;
    tryMakeMovie();
    emit thumbnailChanged();
    // The size hint comes from the thumbnail. Without this call the layout would keep the old
    // room, which is none before the first picture.
    updateGeometry();
    update();
}

// May be called any number of times: an existing movie ends it at once, and a condition not yet
// met just returns, leaving the next event to try again.
void AttachmentThumbnailWidget::tryMakeMovie()
{
    if (m_movie || Utils::mediaType(m_attachmentId, m_viewContext) != AttachmentMediaType::AnimatedImage)
        return;
    Engine *engine = m_viewContext->model()->engine();
    const AttachmentDownloadTask task =
        engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(m_attachmentId);
    if (task.isNull() || task.state() != AttachmentDownloadTaskState::Completed)
        return;
    const QFileInfo file(task.filePathName());
    const Attachment attachment = engine->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    // Only the whole, unchanged file plays.
    if (!file.isFile() || attachment.isNull() || file.size() != attachment.fileSize())
        return;
    auto *movie = new QMovie(task.filePathName(), QByteArray(), this);
    // A still image has one frame, and QMovie reports 0 where the format cannot tell the count;
    // both keep the thumbnail.
    if (!movie->isValid() || movie->frameCount() <= 1) {
        delete movie;
        return;
    }
    m_movie = movie;
    setCursorShape(Qt::ArrowCursor);
    m_movie->setCacheMode(QMovie::CacheAll);
    connect(m_movie, &QMovie::updated, this, qOverload<>(&QWidget::update));
    // Starts the movie again when the file's own loop count runs out.
    connect(m_movie, &QMovie::finished, m_movie, &QMovie::start);
    // A hidden widget leaves the movie unstarted; showEvent starts it.
    if (!isHidden())
        m_movie->start();
}

void AttachmentThumbnailWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode writes the transparent pixels over what was there; blending them would change
    // nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QImage image = m_movie ? m_movie->currentImage() : thumbnailImage();
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image);
}

void AttachmentThumbnailWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_movie)
        return;
    // A movie made while hidden has never run and needs start; one paused by hideEvent goes on
    // from its frame.
    if (m_movie->state() == QMovie::NotRunning)
        m_movie->start();
    else
        m_movie->setPaused(false);
}

void AttachmentThumbnailWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_movie)
        m_movie->setPaused(true);
}

} // namespace attachment_widget_impl
