/*
 * Wraps a slider that holds whole percents, while callers pass and read a factor where 1.0 is 100
 * percent. Because the slider is the only store, a volume read back is rounded to a hundredth.
 */
#include "impl/VolumeSlider.h"

#include <QBoxLayout>
#include <QSlider>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace media_device_view_kit_impl {

namespace {

constexpr int MaxPercent = 200;

} // namespace

VolumeSlider::VolumeSlider(QWidget *parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    m_slider->setRange(0, MaxPercent);
    m_slider->setValue(100);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &VolumeSlider::volumeChanged);
}

double VolumeSlider::volume() const
{
    return m_slider->value() / 100.0;
}

void VolumeSlider::setVolume(double volume)
{
    // NaN and infinities are bounded like any other out-of-range value.
    const double percent = std::isnan(volume) ? 0.0 : std::round(volume * 100.0);
    // Clamped while still a double, since converting an infinite value to int is undefined: 2.5
    // gives 250, then 200.
    m_slider->setValue(int(std::clamp(percent, 0.0, double(MaxPercent))));
}

QString VolumeSlider::volumeInFormattedPercent() const
{
    return QString::number(m_slider->value()) + QLatin1Char('%');
}

} // namespace media_device_view_kit_impl
