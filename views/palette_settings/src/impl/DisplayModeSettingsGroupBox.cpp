/*
 * Keeps the settings of one mode purely in its widgets: the checked picker is the tint, and the
 * slider positions are the saturation and lightness. A picker toggle or slider move runs
 * onChanged(), which passes both slider values to the pickers and then emits changed(). Pickers
 * are matched to PaletteConfig::predefinedTints() by index, so that list has to keep its order and
 * length for as long as the box lives.
 */
#include "impl/DisplayModeSettingsGroupBox.h"

#include "impl/Msg.h"

#include "config_sections/PaletteConfig.h"
#include "dpi/DpiInfo.h"
#include "widgets/color_picker/ColorPickerButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/HSpacerItem.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QSlider>

namespace palette_settings_impl {

namespace {

// The range has to be set before the value. A new QSlider runs from 0 to 99, so a starting value
// of -50 would first be bounded to 0 and stay there.
QSlider *createSlider(int minimum, int maximum, int value, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    return slider;
}

} // namespace

DisplayModeSettingsGroupBox::DisplayModeSettingsGroupBox(bool isDarkMode, QWidget *parent)
    : MGroupBox(titleText(isDarkMode), parent)
    , m_tintCaption(new MLabel(Msg::tint() + QLatin1Char(':'), this))
    , m_saturationCaption(new MLabel(Msg::saturation() + QLatin1Char(':'), this))
    , m_saturationSlider(createSlider(-100, 0, -50, this))
    , m_lightnessCaption(new MLabel(Msg::lightness() + QLatin1Char(':'), this))
    , m_lightnessSlider(createSlider(-50, 50, 0, this))
{
    for (const QColor &tint : PaletteConfig::predefinedTints())
        m_tintPickers.append(new ColorPickerButton(tint, this));
    // Connected after the sliders have received their starting values, so those values do not emit
    // changed() during construction.
    for (ColorPickerButton *picker : m_tintPickers)
        connect(picker, &QAbstractButton::toggled, this, &DisplayModeSettingsGroupBox::onChanged);
    connect(m_saturationSlider, &QSlider::valueChanged, this, &DisplayModeSettingsGroupBox::onChanged);
    connect(m_lightnessSlider, &QSlider::valueChanged, this, &DisplayModeSettingsGroupBox::onChanged);
    relayout();
}

QString DisplayModeSettingsGroupBox::titleText(bool isDarkMode)
{
    return isDarkMode ? Msg::dark_mode_base_color() : Msg::light_mode_base_color();
}

// Falls back to the first predefined tint when no picker is checked, and to an invalid QColor when
// there are no pickers, which avoids calling first() on an empty list.
QColor DisplayModeSettingsGroupBox::tintColor() const
{
    const QList<QColor> &tints = PaletteConfig::predefinedTints();
    for (int i = 0; i < m_tintPickers.size(); ++i) {
        if (m_tintPickers.at(i)->isChecked())
            return tints.at(i);
    }
    return m_tintPickers.isEmpty() ? QColor() : tints.first();
}

// A colour that equals no predefined tint is ignored, and the picker checked before stays checked.
// QColor equality covers alpha and colour spec too, so a translucent variant of a tint does not
// match.
void DisplayModeSettingsGroupBox::setTintColor(const QColor &color)
{
    const QList<QColor> &tints = PaletteConfig::predefinedTints();
    for (int i = 0; i < m_tintPickers.size(); ++i) {
        if (tints.at(i) == color)
            m_tintPickers.at(i)->setChecked(true);
    }
}

int DisplayModeSettingsGroupBox::saturation() const
{
    return m_saturationSlider->value();
}

// The slider bounds the value to its range: -120 becomes -100, and 20 becomes 0. Setting the value
// it already has emits nothing.
void DisplayModeSettingsGroupBox::setSaturation(int saturation)
{
    m_saturationSlider->setValue(saturation);
}

int DisplayModeSettingsGroupBox::lightness() const
{
    return m_lightnessSlider->value();
}

void DisplayModeSettingsGroupBox::setLightness(int lightness)
{
    m_lightnessSlider->setValue(lightness);
}

// Recolours before emitting, so receivers find the pickers up to date. Moving the check from one
// picker to another toggles both, so a single click can emit changed() twice.
void DisplayModeSettingsGroupBox::onChanged()
{
    for (ColorPickerButton *picker : m_tintPickers) {
        picker->setSaturation(saturation());
        picker->setLightness(lightness());
    }
    emit changed();
}

void DisplayModeSettingsGroupBox::relayout()
{
    const DpiInfo dpi(this);
    auto *grid = new QGridLayout(this);
    grid->setAlignment(Qt::AlignTop);
    grid->setContentsMargins(dpi.dipToLogicalMargins(0, 4, 0, 0));
    grid->setSpacing(dpi.dipToLogicalX(12));
    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(0);
    for (ColorPickerButton *picker : m_tintPickers) {
        // Spacers go between pickers only: three pickers get two gaps.
        if (picker != m_tintPickers.first())
            pickers->addItem(new HSpacerItem(dpi.dipToLogicalX(8), pickers));
        pickers->addWidget(picker, 0, Qt::AlignVCenter);
    }
    grid->addWidget(m_tintCaption, 0, 0, Qt::AlignVCenter);
    grid->addLayout(pickers, 0, 1, Qt::AlignVCenter);
    grid->addWidget(m_saturationCaption, 1, 0, Qt::AlignVCenter);
    grid->addWidget(m_saturationSlider, 1, 1, Qt::AlignVCenter);
    grid->addWidget(m_lightnessCaption, 2, 0, Qt::AlignVCenter);
    grid->addWidget(m_lightnessSlider, 2, 1, Qt::AlignVCenter);
    // Column 2 holds no widget. Its stretch takes up the spare width, so captions and controls
    // stay together on the left.
    grid->setColumnStretch(2, 1);
}

} // namespace palette_settings_impl
