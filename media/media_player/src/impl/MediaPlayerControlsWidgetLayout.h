#pragma once

#include <QHBoxLayout>

namespace media_player_impl {

// The controls bar's layout: play/pause, volume and the stretching progress slider in a
// row; the name and time labels in a band above the slider, at its two ends.
class MediaPlayerControlsWidgetLayout : public QHBoxLayout
{
    Q_OBJECT

public:
    MediaPlayerControlsWidgetLayout(QWidget *toggleButton, QWidget *volumeControl, QWidget *progressSlider,
                                    QWidget *nameLabel, QWidget *timeLabel, QWidget *parent);

    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    QWidget *m_progressSlider;
    // A child of this layout, but not one of its items.
    QHBoxLayout *m_labelsLayout;
};

} // namespace media_player_impl
