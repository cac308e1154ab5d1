/*
 * Edits the camera shot settings of a presence section: an on/off box, an interval and a picture
 * size. The size has two controls, a slider and a spin box, which one slot keeps equal along with
 * the caption. User edits end in the changed() signal, while loadFrom() sets the same controls
 * with that signal held back. saveTo() only copies values into the section it is given; storing
 * that section is left to the caller.
 */
#include "impl/LivePresenceSettingsWidget.h"

#include "impl/Msg.h"

#include "config_sections/MyPresenceStatusConfig.h"
#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/HorizontalFlowLayout.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

namespace options_dialog_impl {

namespace {

// Limits of the interval, in the seconds named by the unit label.
constexpr int kMinInterval = 1;
constexpr int kMaxInterval = 60;
// Limits of the side of the square picture, used for both the slider and the spin box. The two
// must share them, since each is set to the other's value.
constexpr int kMinResolution = 8;
constexpr int kMaxResolution = 256;

} // namespace

LivePresenceSettingsWidget::LivePresenceSettingsWidget(Profile *profile, QWidget *parent)
    : MGroupBox(Msg::live_presence(), parent)
    , m_profile(profile)
    , m_cameraShotsBox(new MCheckBox(Msg::use_periodic_camera_shots_for_my_user_picture(), this))
    , m_intervalCaption(new MLabel(Msg::take_new_camera_shot_every(), this))
    , m_intervalSpinBox(new MSpinBox(this))
    , m_intervalUnit(new MLabel(Msg::seconds(), this))
    , m_resolutionCaption(new MLabel(this))
    , m_resolutionSlider(new QSlider(Qt::Horizontal, this))
    , m_resolutionSpinBox(new MSpinBox(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_intervalCaption->setTextElidingEnabled(true);
    m_resolutionCaption->setTextElidingEnabled(true);
    m_intervalSpinBox->setRange(kMinInterval, kMaxInterval);
    m_resolutionSlider->setRange(kMinResolution, kMaxResolution);
    m_resolutionSpinBox->setRange(kMinResolution, kMaxResolution);
    layoutControls();
    connectControls();
}

void LivePresenceSettingsWidget::layoutControls()
{
    // A widget can hold one layout at a time, so one the group box already has must go before the
    // new column is installed. Deleting a layout leaves its widgets alive, and deleting null does
    // nothing.
    delete layout();
    const DpiInfo dpi(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, dpi.dipToLogicalY(4), dpi.dipToLogicalX(4), dpi.dipToLogicalY(4));
    column->setSpacing(dpi.dipToLogicalY(5));
    column->addWidget(m_cameraShotsBox);

    auto *interval = new HorizontalFlowLayout;
    interval->setContentMarginsInDip(6, 6, 6, 6);
    interval->setHorizontalSpacingInDip(4);
    interval->setVerticalSpacingInDip(0);
    interval->addWidget(m_intervalCaption, Qt::AlignVCenter);
    // The spin box and its unit enter the flow layout as one item, so the unit stays beside the
    // number wherever the row is placed.
    auto *intervalRow = new QHBoxLayout;
    intervalRow->setContentsMargins(0, 0, 0, 0);
    intervalRow->setSpacing(dpi.dipToLogicalX(4));
    intervalRow->setAlignment(Qt::AlignVCenter);
    intervalRow->addWidget(m_intervalSpinBox);
    intervalRow->addWidget(m_intervalUnit);
    intervalRow->addStretch(1);
    interval->addLayout(intervalRow);
    column->addLayout(interval);

    auto *resolution = new QVBoxLayout;
    resolution->setContentsMargins(dpi.dipToLogicalMargins(6, 6, 6, 6));
    resolution->setSpacing(0);
    resolution->addWidget(m_resolutionCaption);
    auto *resolutionRow = new QHBoxLayout;
    resolutionRow->setContentsMargins(0, 0, 0, 0);
    resolutionRow->setSpacing(dpi.dipToLogicalX(4));
    resolutionRow->setAlignment(Qt::AlignVCenter);
    // Stretch 0 against 1 gives the spare width of the row to the slider.
    resolutionRow->addWidget(m_resolutionSpinBox, 0);
    resolutionRow->addWidget(m_resolutionSlider, 1);
    resolution->addLayout(resolutionRow);
    column->addLayout(resolution);
    column->addStretch(1);
}

void LivePresenceSettingsWidget::connectControls()
{
    connect(m_cameraShotsBox, &MCheckBox::toggled, this,
            &LivePresenceSettingsWidget::onUsePeriodicCameraShotsForMyUserPictureCheckBoxToggled);
    // No other control depends on the interval, so its signal goes straight to changed(), which
    // drops the number.
    connect(m_intervalSpinBox, &MSpinBox::valueChanged, this, &LivePresenceSettingsWidget::changed);
    connect(m_resolutionSlider, &QSlider::valueChanged, this, &LivePresenceSettingsWidget::onCameraShotResolutionChanged);
    connect(m_resolutionSpinBox, &MSpinBox::valueChanged, this,
            &LivePresenceSettingsWidget::onCameraShotResolutionChanged);
}

void LivePresenceSettingsWidget::loadFrom(const MyPresenceStatusConfig &config)
{
    // This silences the widget's own signals, not those of its children, so the slots below still
    // run and keep the controls in step. The former state is restored at the end, so a caller that
    // had already blocked the widget finds it still blocked.
    const bool wasBlocked = blockSignals(true);
    m_cameraShotsBox->setChecked(config.isUsePeriodicCameraShotsForMyUserPicture());
    // Called directly because a box that already has the loaded value reports no toggle. Without
    // this, a first load of "off" into an unchecked box would leave the other controls enabled.
    onUsePeriodicCameraShotsForMyUserPictureCheckBoxToggled(m_cameraShotsBox->isChecked());
    m_intervalSpinBox->setValue(config.takeNewCameraShotInterval());
    // Also direct, for the caption's sake: it has no text until this slot runs. The slider stands
    // at 8 once its range is set, so loading 8 through the slider alone would signal nothing.
    onCameraShotResolutionChanged(config.cameraShotResolution());
    blockSignals(wasBlocked);
}

void LivePresenceSettingsWidget::saveTo(MyPresenceStatusConfig *config) const
{
    config->setUsePeriodicCameraShotsForMyUserPicture(m_cameraShotsBox->isChecked());
    config->setCameraShotResolution(m_resolutionSpinBox->value());
    config->setTakeNewCameraShotInterval(m_intervalSpinBox->value());
}

void LivePresenceSettingsWidget::onUsePeriodicCameraShotsForMyUserPictureCheckBoxToggled(bool checked)
{
    // The casts give the list one element type, which the compiler could not deduce from mixed
    // pointer types. The check box is not in the list, as it must stay usable to switch the
    // feature on again.
    for (QWidget *control : {static_cast<QWidget *>(m_intervalCaption), static_cast<QWidget *>(m_intervalSpinBox),
                             static_cast<QWidget *>(m_intervalUnit), static_cast<QWidget *>(m_resolutionCaption),
                             static_cast<QWidget *>(m_resolutionSlider), static_cast<QWidget *>(m_resolutionSpinBox)})
        control->setEnabled(checked);
    emit changed();
}

void LivePresenceSettingsWidget::onCameraShotResolutionChanged(int resolution)
{
    // The string overload of arg() replaces both markers at once, so 64 gives " [64x64]".
    m_resolutionCaption->setText(Msg::camera_shot_resolution()
                                 + QStringLiteral(" [%1x%1]").arg(QString::number(resolution)));
    // Setting the other control calls this slot again. Drag the slider from 64 to 100: the spin
    // box is set to 100 and re-enters here, both controls now hold 100, and the nested call ends.
    // This relies on setValue() being silent for an equal value, and it means changed() can be
    // emitted more than once for one move.
    m_resolutionSlider->setValue(resolution);
    m_resolutionSpinBox->setValue(resolution);
    emit changed();
}

} // namespace options_dialog_impl
