/*
 * Keeps one zoom percentage and shows it on a slider over a fixed table, next to a picker for the
 * font family. Slider moves and the default button go through setZoomPercent, which stores the
 * bounded value, brings the controls in line through adjustControls and then emits changed(). The
 * chosen family is held by the picker alone; this widget forwards calls to it and relays its
 * change signal.
 */
#include "widgets/font_picker/ZoomAndFontWidget.h"

#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/font_picker/FontPickerWidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontInfo>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

ZoomAndFontWidget::ZoomAndFontWidget(QWidget *parent)
    : QWidget(parent)
    , m_defaultFontFamily(QFontInfo(QApplication::font()).family())
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_defaultButton(new MButton(TrCommon::Default(), this))
    , m_picker(new FontPickerWidget(this))
{
    // The slider moves over table positions, not percentages: 0 to 10 for the eleven values.
    m_slider->setRange(0, typicalZoomValuesInPercent().size() - 1);
    m_defaultButton->setStyle(MButtonStyleBase::global());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalY(4));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_slider);
    row->addWidget(m_defaultButton);
    layout->addLayout(row);
    layout->addWidget(m_picker);
    connect(m_slider, &QSlider::valueChanged, this, &ZoomAndFontWidget::onZoomSliderValueChanged);
    connect(m_defaultButton, &MButton::clicked, this, &ZoomAndFontWidget::onDefaultButtonClicked);
    connect(m_picker, &FontPickerWidget::fontFamilyChanged, this, &ZoomAndFontWidget::onFontComboBoxCurrentFontChanged);
    // The stored zoom starts at 100, so this puts the slider at position 3 and hands the zoom to
    // the picker.
    adjustControls();
}

const FlatSet<int> &ZoomAndFontWidget::typicalZoomValuesInPercent()
{
    // Must stay ascending: setZoomPercent takes the first and last entries as its bounds.
    static const FlatSet<int> values{75, 80, 90, 100, 110, 125, 150, 175, 200, 225, 250};
    return values;
}

QString ZoomAndFontWidget::fontFamily() const
{
    return m_picker->fontFamily();
}

void ZoomAndFontWidget::setFontFamily(const QString &family)
{
    m_picker->setFontFamily(family);
}

void ZoomAndFontWidget::setMonospacedFontsOnly(bool only)
{
    m_picker->setMonospacedFontsOnly(only);
}

void ZoomAndFontWidget::setDefaultFontFamily(const QString &family)
{
    m_defaultFontFamily = family;
    adjustControls();
}

void ZoomAndFontWidget::setZoomPercent(int percent)
{
    const QList<int> &values = typicalZoomValuesInPercent().values();
    // A request for 300 becomes 250. If the bounded value is already stored, changed() stays
    // silent, so a listener that writes the same zoom back starts no loop.
    const int bounded = std::clamp(percent, values.first(), values.last());
    if (bounded == m_zoomPercent)
        return;
    m_zoomPercent = bounded;
    adjustControls();
    emit changed();
}

void ZoomAndFontWidget::adjustControls()
{
    // The slider shows the nearest table position; moving it here must not rewrite
    // a zoom that lies between table values.
    const QList<int> &values = typicalZoomValuesInPercent().values();
    int nearest = 0;
    // The strict comparison keeps the lower position on a tie: 95 is 5 away from both 90 and 100,
    // so the slider goes to position 2, which is 90.
    for (int i = 1; i < values.size(); ++i)
        if (std::abs(values.at(i) - m_zoomPercent) < std::abs(values.at(nearest) - m_zoomPercent))
            nearest = i;
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(nearest);
    }
    m_picker->setFontZoomPercent(m_zoomPercent);
}

void ZoomAndFontWidget::onZoomSliderValueChanged()
{
    setZoomPercent(typicalZoomValuesInPercent().values().at(m_slider->value()));
}

void ZoomAndFontWidget::onDefaultButtonClicked()
{
    setZoomPercent(100);
    m_picker->setFontFamily(m_defaultFontFamily);
}

void ZoomAndFontWidget::onFontComboBoxCurrentFontChanged()
{
    adjustControls();
    emit changed();
}
