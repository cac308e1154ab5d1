#pragma once

#include <QWidget>

class ViewContext;

// A room's picture from the room picture cache, round, centred inside a padding.
class PublicRoomPictureWidget : public QWidget
{
    Q_OBJECT

public:
    PublicRoomPictureWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    qint64 roomId() const { return m_roomId; }
    int paddingInDip() const { return m_paddingInDip; }
    void setPaddingInDip(int padding);

    // The picture for the current size, padding and device pixel ratio: transparent while
    // the cache makes it.
    QImage getRoomImageFromCache() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    int m_paddingInDip = 0;
};
