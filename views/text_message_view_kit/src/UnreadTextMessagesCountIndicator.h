#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QVariant>

class Model;
class ModelEvent;

namespace text_message_view_kit {

// The unread message count of a room (or of all rooms, room id -1) as an orange pill
// image, redrawn on the thread pool whenever the count or a drawing parameter changes.
// Only the drawing that matches the parameters when it arrives is kept; the image is
// null while the count is 0.
class UnreadTextMessagesCountIndicator : public QObject
{
    Q_OBJECT

public:
    UnreadTextMessagesCountIndicator(qint64 roomId, Model *model, QObject *parent);
    UnreadTextMessagesCountIndicator(Model *model, QObject *parent);

    // Device pixels.
    void setStrokeSize(int strokeSize);
    void setShadowSize(int shadowSize);
    void setImageHeight(int imageHeight);
    int imageHeight() const { return m_imageHeight; }
    const QImage &image() const { return m_image; }
    // The count the current or pending image shows; -1 before the first update.
    int count() const { return m_count; }

    static constexpr QRgb BackgroundColor = 0xEB6D00;

signals:
    void changed();

public slots:
    void onModelEvent(const ModelEvent &event);
    void updateFromModel();
    void onTagDrawerTaskDone(QImage image, QVariant tagInfo);

private:
    // The drawing parameters: stroke, shadow, height and count as 4-byte integers.
    QByteArray tagInfo() const;

    qint64 m_roomId;
    Model *m_model;
    int m_strokeSize = 2;
    int m_shadowSize = 2;
    int m_imageHeight = 32;
    int m_count = -1;
    QImage m_image;
};

} // namespace text_message_view_kit
