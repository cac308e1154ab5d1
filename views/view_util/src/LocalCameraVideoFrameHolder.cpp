/*
 * Stores one frame and pairs it with a single-shot timer that every new frame starts again. Both
 * storing and expiry end in changed(), so a view needs just that signal and then reads
 * videoFrame(), which is a null image once the frame has expired.
 */
#include "LocalCameraVideoFrameHolder.h"

#include "ViewContext.h"
#include "prime/StringUtil.h"
#include "time_util/GreenTimer.h"

namespace {

const QString &instanceName()
{
    static const QString name =
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("LocalCameraVideoFrameHolder::instance"));
    return name;
}

} // namespace

LocalCameraVideoFrameHolder *LocalCameraVideoFrameHolder::instance(ViewContext *viewContext)
{
    if (auto *found = viewContext->findChild<LocalCameraVideoFrameHolder *>(instanceName(), Qt::FindDirectChildrenOnly))
        return found;
    auto *created = new LocalCameraVideoFrameHolder(viewContext);
    // Needed by the lookup above, which matches direct children by this name.
    created->setObjectName(instanceName());
    return created;
}

LocalCameraVideoFrameHolder::LocalCameraVideoFrameHolder(ViewContext *viewContext)
    : QObject(viewContext)
    , m_expiryTimer(new GreenTimer(this))
{
    m_expiryTimer->setSingleShot(true);
    connect(m_expiryTimer, &GreenTimer::timeout, this, &LocalCameraVideoFrameHolder::onExpired);
}

LocalCameraVideoFrameHolder::~LocalCameraVideoFrameHolder() = default;

void LocalCameraVideoFrameHolder::setVideoFrame(const QImage &videoFrame)
{
    // Stored before the signal, so that a slot reading videoFrame() gets the new frame.
    m_videoFrame = videoFrame;
    m_expiryTimer->start(ExpiryMs);
    emit changed();
}

void LocalCameraVideoFrameHolder::onExpired()
{
    m_videoFrame = QImage();
    emit changed();
}
