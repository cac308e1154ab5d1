/*
 * Keeps an image of the unread count in step with the model. A summary change leads to
 * updateFromModel(), which compares counts and either clears the image at once for 0 or starts a
 * drawing task. The task returns its image with the parameters it was started with, and
 * onTagDrawerTaskDone() keeps it only if they still match. Until then the previous image stays, so
 * count() can be ahead of image().
 */
#include "UnreadTextMessagesCountIndicator.h"

#include "Model.h"
#include "ModelEvent.h"
#include "UnreadTextMessagesSummary.h"
#include "drawers/TagDrawer.h"
#include "drawers/TagDrawerTask.h"

#include <QThreadPool>

namespace text_message_view_kit {

UnreadTextMessagesCountIndicator::UnreadTextMessagesCountIndicator(qint64 roomId, Model *model, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_model(model)
{
    // A count of 0 makes the update below emit changed() inside the constructor, before a caller
    // can connect; callers have to check count() themselves.
    connect(m_model, &Model::modelEvent, this, &UnreadTextMessagesCountIndicator::onModelEvent);
    updateFromModel();
}

UnreadTextMessagesCountIndicator::UnreadTextMessagesCountIndicator(Model *model, QObject *parent)
    : UnreadTextMessagesCountIndicator(-1, model, parent)
{
}

void UnreadTextMessagesCountIndicator::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::UnreadTextMessagesSummaryChanged)
        updateFromModel();
}

QByteArray UnreadTextMessagesCountIndicator::tagInfo() const
{
    // Compared only within the process, so the byte order does not matter.
    const qint32 values[] = {m_strokeSize, m_shadowSize, m_imageHeight, m_count};
    return QByteArray(reinterpret_cast<const char *>(values), sizeof(values));
}

void UnreadTextMessagesCountIndicator::updateFromModel()
{
    const UnreadTextMessagesSummary summary = m_model->unreadTextMessagesSummary();
    const int count =
        m_roomId == -1 ? summary.unreadTextMessagesTotalCount() : summary.unreadTextMessagesByRoomCount(m_roomId);
    if (count == m_count)
        return;
    // Set before tagInfo() is taken below, so the task carries the new count. If 3 turns into 4
    // while 3 is being drawn, the late image carries 3 and is dropped.
    m_count = count;
    if (count == 0) {
        m_image = QImage();
        emit changed();
        return;
    }
    TagDrawer drawer;
    drawer.setText(QString::number(count));
    drawer.setHeight(m_imageHeight);
    drawer.setStrokeSize(m_strokeSize);
    drawer.setShadowSize(m_shadowSize);
    // QColor ignores the alpha byte of a QRgb, so the color is opaque although that byte is 0.
    drawer.m_bgColor = QColor(BackgroundColor);
    auto *task = new TagDrawerTask(drawer, QVariant(tagInfo()));
    // Connected before the start, as the task could otherwise finish unheard.
    connect(task, &TagDrawerTask::done, this, &UnreadTextMessagesCountIndicator::onTagDrawerTaskDone);
    QThreadPool::globalInstance()->start(task);
}

void UnreadTextMessagesCountIndicator::onTagDrawerTaskDone(QImage image, QVariant tagInfo)
{
    // A drawing for a count or parameters no longer current: a newer one is on its way,
    // or the count is 0 now.
    if (tagInfo.toByteArray() != this->tagInfo())
        return;
    m_image = image;
    emit changed();
}

void UnreadTextMessagesCountIndicator::setStrokeSize(int strokeSize)
{
    if (strokeSize == m_strokeSize)
        return;
    m_strokeSize = strokeSize;
    // No real count is -1, so this gets past the equality check in updateFromModel() and forces a
    // new drawing with the size stored above. The other two setters do the same.
    m_count = -1;
    updateFromModel();
}

void UnreadTextMessagesCountIndicator::setShadowSize(int shadowSize)
{
    if (shadowSize == m_shadowSize)
        return;
    m_shadowSize = shadowSize;
    m_count = -1;
    updateFromModel();
}

void UnreadTextMessagesCountIndicator::setImageHeight(int imageHeight)
{
    if (imageHeight == m_imageHeight)
        return;
    m_imageHeight = imageHeight;
    m_count = -1;
    updateFromModel();
}

} // namespace text_message_view_kit
