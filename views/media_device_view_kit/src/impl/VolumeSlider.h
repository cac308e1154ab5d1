#pragma once

#include <QWidget>

class QSlider;

namespace media_device_view_kit_impl {

// A volume of 0 to 200 percent (1.0 leaves the level as it is) on a horizontal slider.
class VolumeSlider : public QWidget
{
    Q_OBJECT

public:
    explicit VolumeSlider(QWidget *parent);

    QSlider *slider() const { return m_slider; }
    double volume() const;
    void setVolume(double volume);
    QString volumeInFormattedPercent() const;

signals:
    void volumeChanged();

private:
    QSlider *m_slider;
};

} // namespace media_device_view_kit_impl
