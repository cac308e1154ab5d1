/*
 * Builds an options page for the look of the remote cursor and keeps a preview in step with four
 * sliders. The sliders hold the values being edited: load() copies a config into them, save()
 * reads them back into a new config for the global ApplicationConfig. A change in a slider's value
 * runs one shared slot, which refreshes the preview and reports the change to the base class. The
 * widgets exist only after buildControls(), so load(), save() and the colour getter must not run
 * before it.
 */
#include "impl/ScreenSharingOptionsPage.h"

#include "application_config/ApplicationConfig.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/HueSlider.h"
#include "impl/Msg.h"
#include "impl/RemoteCursorPreviewWidget.h"
#include "impl/ScreenSharingConfig.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QSlider>

namespace screen_sharing_gui_impl {

namespace {

// The range is set before anything is connected. With 12 to 48, the slider's initial 0 is moved to
// 12, and that change reaches no slot.
QSlider *horizontalSlider(int minimum, int maximum, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    return slider;
}

} // namespace

ScreenSharingOptionsPage::ScreenSharingOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    ScreenSharingConfig::registerInApplicationConfig();
    setTitle(Msg::screen_sharing());
    setIcon(Glyphs::screenShare());
    // Called from this constructor so that, if the page is built at once, the virtual
    // buildControls() already resolves to this class's override.
    buildNowOrWhenShown();
}

void ScreenSharingOptionsPage::buildControls()
{
    auto *groupBox = new MGroupBox(Msg::remote_control_cursor_style(), this);
    m_preview = new RemoteCursorPreviewWidget(this);
    // Pins the preview to its current size hint, so spare height goes to the stretch at the end of
    // the layout.
    m_preview->setFixedHeight(m_preview->sizeHint().height());
    auto *sizeLabel = new MLabel(Msg::cursor_size(), this);
    m_cursorSizeSlider = horizontalSlider(12, 48, this);
    auto *spotSizeLabel = new MLabel(Msg::highlight_spot_size(), this);
    m_spotSizeSlider = horizontalSlider(0, 64, this);
    auto *spotColorLabel = new MLabel(Msg::highlight_spot_color(), this);
    m_hueSlider = new HueSlider(this);
    auto *opacityLabel = new MLabel(Msg::highlight_area_opacity(), this);
    m_opacitySlider = horizontalSlider(0, 255, this);

    // Connected only once all four sliders exist, because the slot reads every one of them. The
    // cast gives the list a single element type.
    for (QSlider *slider : {m_cursorSizeSlider, m_spotSizeSlider, static_cast<QSlider *>(m_hueSlider), m_opacitySlider})
        connect(slider, &QSlider::valueChanged, this, &ScreenSharingOptionsPage::onCursorStyleOptionChanged);

    const DpiInfo dpi(this);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(dpi.dipToLogicalY(10));
    pageLayout->addWidget(groupBox);

    auto *boxLayout = new QVBoxLayout(groupBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    const int space = dpi.dipToLogicalY(8);
    boxLayout->addWidget(m_preview);
    boxLayout->addSpacing(2 * space);
    boxLayout->addWidget(sizeLabel);
    boxLayout->addWidget(m_cursorSizeSlider);
    boxLayout->addSpacing(space);
    boxLayout->addWidget(spotSizeLabel);
    boxLayout->addWidget(m_spotSizeSlider);
    boxLayout->addSpacing(space);
    boxLayout->addWidget(spotColorLabel);
    boxLayout->addWidget(m_hueSlider);
    boxLayout->addSpacing(space);
    boxLayout->addWidget(opacityLabel);
    boxLayout->addWidget(m_opacitySlider);
    boxLayout->addStretch();
    // The controls were created as children of the page; as children of the group box they are
    // shown, disabled and destroyed with it.
    for (QWidget *child : {static_cast<QWidget *>(m_preview), static_cast<QWidget *>(sizeLabel),
                           static_cast<QWidget *>(m_cursorSizeSlider), static_cast<QWidget *>(spotSizeLabel),
                           static_cast<QWidget *>(m_spotSizeSlider), static_cast<QWidget *>(spotColorLabel),
                           static_cast<QWidget *>(m_hueSlider), static_cast<QWidget *>(opacityLabel),
                           static_cast<QWidget *>(m_opacitySlider)})
        child->setParent(groupBox);
}

// Alpha comes from the opacity slider alone: at 128 the result has alpha 128, whatever alpha the
// hue slider's colour carries.
QColor ScreenSharingOptionsPage::currentCursorHighlightSpotColor() const
{
    QColor color = m_hueSlider->color();
    color.setAlpha(m_opacitySlider->value());
    return color;
}

void ScreenSharingOptionsPage::onCursorStyleOptionChanged()
{
    m_preview->setRemoteCursorStyle(m_cursorSizeSlider->value(), m_spotSizeSlider->value(),
                                    currentCursorHighlightSpotColor());
    onOptionChanged();
}

// A setValue() that changes a slider also runs onCursorStyleOptionChanged(), at times with a mix
// of old and new values. One that changes nothing emits no signal, so the preview is set
// explicitly at the end. Sizes outside a slider's range are clamped: a stored cursor size of 60
// becomes 48, and a later save() writes 48.
void ScreenSharingOptionsPage::load(bool fromDefaults)
{
    const ScreenSharingConfig &config =
        fromDefaults ? ScreenSharingConfig::getDefault() : ScreenSharingConfig::getFrom(ApplicationConfig::global());
    m_cursorSizeSlider->setValue(config.m_cursorSizeInDip);
    m_spotSizeSlider->setValue(config.m_cursorHighlightSpotRadiusInDip);
    m_hueSlider->setColor(config.m_cursorHighlightSpotColor);
    m_opacitySlider->setValue(config.m_cursorHighlightSpotColor.alpha());
    m_preview->setRemoteCursorStyle(config.m_cursorSizeInDip, config.m_cursorHighlightSpotRadiusInDip,
                                    config.m_cursorHighlightSpotColor);
}

void ScreenSharingOptionsPage::save()
{
    ScreenSharingConfig(m_cursorSizeSlider->value(), m_spotSizeSlider->value(), currentCursorHighlightSpotColor())
        .saveTo(ApplicationConfig::global());
}

} // namespace screen_sharing_gui_impl
