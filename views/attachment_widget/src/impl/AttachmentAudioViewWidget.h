#pragma once

#include <QWidget>

class MediaPlayer;
class ViewContext;

namespace attachment_widget_impl {

// A downloaded sound: a compact player of the file in the tile, paused until the user
// plays it.
class AttachmentAudioViewWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int WidthInDip = 400;

    AttachmentAudioViewWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    MediaPlayer *player() const { return m_player; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    MediaPlayer *m_player;
};

} // namespace attachment_widget_impl
