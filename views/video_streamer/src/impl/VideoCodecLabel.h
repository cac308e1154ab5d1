#pragma once

#include "video_frame/VideoCodingFormat.h"
#include "widgets/label/MLabel.h"

namespace video_streamer_impl {

// Shows the chosen codec; a click offers the others in a menu.
class VideoCodecLabel : public MLabel
{
    Q_OBJECT

public:
    explicit VideoCodecLabel(QWidget *parent);

    VideoCodingFormat videoCodec() const { return m_videoCodec; }

signals:
    void videoCodecChanged(VideoCodingFormat videoCodec);

public slots:
    void setVideoCodec(VideoCodingFormat videoCodec);
    void onClicked();

private:
    VideoCodingFormat m_videoCodec;
};

} // namespace video_streamer_impl
