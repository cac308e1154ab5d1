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
    void buildControls() override;
    void layoutControls();
    void connectControls();

    friend class VideoStreamerOptionsPageTestAccess;

    MCheckBox *m_useNewStreamerCheckBox = nullptr;
    VideoCodecLabel *m_codecLabel = nullptr;
    MLabel *m_frameRateLabel = nullptr;
    QSlider *m_frameRateSlider = nullptr;
    MLabel *m_frameSizeLabel = nullptr;
    QSlider *m_frameSizeSlider = nullptr;
    MLabel *m_bitrateLabel = nullptr;
};

} // namespace video_streamer_impl
