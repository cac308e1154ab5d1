#pragma once

#include "OptionsPage.h"

class MCheckBox;
class MLabel;
class QSlider;

namespace video_streamer_impl {

class VideoCodecLabel;

// Edits the profile's "VideoStreamer" section: the streamer, its codec, frame rate and
// frame size, with the bitrate these give.
class VideoStreamerOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit VideoStreamerOptionsPage(OptionsWidget *optionsWidget);

    void adjustControls() override;
    void load(bool fromDefaults) override;
    void save() override;

private:
    void layoutControls();
    void connectControls();

    friend class VideoStreamerOptionsPageTestAccess;

    MCheckBox *m_useNewStreamerCheckBox;
    VideoCodecLabel *m_codecLabel;
    MLabel *m_frameRateLabel;
    QSlider *m_frameRateSlider;
    MLabel *m_frameSizeLabel;
    QSlider *m_frameSizeSlider;
    MLabel *m_bitrateLabel;
};

} // namespace video_streamer_impl
