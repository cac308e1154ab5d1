/*
 * Ties a mute button and a slider to the player's volume. The slider's value drives everything:
 * the mute button only moves the slider, and valueChanged then passes the value to the player and
 * picks the icon. Hovering animates the slider's maximum width, so the collapsed slider keeps its
 * value and its connections.
 */
#include "VolumeControl.h"

#include "MediaPlayer.h"
#include "ToggleButtonStyle.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QSlider>

namespace media_player {

namespace {

// 0 muted, then three loudness bands.
int bandOf(int volume)
{
    if (volume <= 0)
        return 0;
    // The upper bounds belong to the lower band: 33 is band 1 and 34 band 2, 66 is band 2 and 67
    // band 3.
    if (volume <= 33)
        return 1;
    if (volume <= 66)
        return 2;
    return 3;
}

const SvgIcon &iconOfBand(int band)
{
    switch (band) {
    case 0: return Glyphs::volume0();
    case 1: return Glyphs::volume1();
    case 2: return Glyphs::volume2();
    default: return Glyphs::volume3();
    }
}

} // namespace

VolumeControl::VolumeControl(MediaPlayer *player, QWidget *parent)
    : QWidget(parent)
    , m_player(player)
    , m_muteButton(new MButton(Glyphs::volume3(), this))
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    const DpiInfo dpi(this);
    m_muteButton->setStyle(ToggleButtonStyle::instance());
    m_slider->setRange(0, 100);
    // Set before valueChanged is connected, so building the control does not touch the player. 100
    // agrees with the initial m_lastVolume and with the icon the button starts with.
    m_slider->setValue(100);
    m_slider->setAttribute(Qt::WA_MacMiniSize);
    m_slider->setCursor(Qt::PointingHandCursor);
    m_slider->setMaximumWidth(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalX(4));
    layout->addWidget(m_muteButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_slider, 0, Qt::AlignLeft | Qt::AlignVCenter);

    connect(m_slider, &QSlider::valueChanged, this, &VolumeControl::onSliderValueChanged);
    connect(m_muteButton, &QAbstractButton::clicked, this, &VolumeControl::onMuteButtonClicked);
    auto *watcher = new MouseClickWatcher(this);
    connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, &VolumeControl::onMouseOverChanged);
}

void VolumeControl::setMuteButtonStyle(const MButtonStyleBase *style)
{
    m_muteButton->setStyle(style);
}

void VolumeControl::onSliderValueChanged(int value)
{
    m_player->setVolume(value);
    // The icon changes only between bands: 40 to 60 keeps it, 60 to 70 replaces it. m_lastVolume
    // must still hold the old value here.
    if (bandOf(value) != bandOf(m_lastVolume))
        m_muteButton->setIcon(iconOfBand(bandOf(value)));
    m_lastVolume = value;
}

void VolumeControl::onMuteButtonClicked()
{
    if (m_slider->value() != 0) {
        // Only a click saves the volume. After the slider was dragged to 0, the button restores
        // the value of the last mute, or 100 if there was none.
        m_savedVolume = m_slider->value();
        m_slider->setValue(0);
    } else {
        m_slider->setValue(m_savedVolume);
    }
}

void VolumeControl::onMouseOverChanged(const MouseClickWatcherEvent &event)
{
    // An interrupted slide goes on from where it stands.
    const int from = m_slider->maximumWidth();
    // Finished animations delete themselves, which is why the pointer is a QPointer that turns
    // null.
    if (m_animation)
        m_animation->stop();
    const int to = event.isMouseOverTarget ? DpiInfo(this).dipToLogicalX(SliderWidthInDip) : 0;
    auto *animation = new QPropertyAnimation(m_slider, "maximumWidth", this);
    animation->setDuration(AnimationDurationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(from);
    animation->setEndValue(to);
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace media_player
