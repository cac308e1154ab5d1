/*
 * Paints a framed banner with an icon and a text, coloured by the current style type. A Style
 * value is computed on demand from the type and the palette: refreshStyle applies its text and
 * icon parts to the child widgets, and paintEvent computes it again for the background and border.
 * refreshStyle runs at construction, when the type changes and when the palette reports a change.
 */
#include "impl/InformationWidget.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QPainter>

#include <limits>

namespace screen_sharing_wizard_impl {

namespace {

// A fixed colour, whereas the warning and error accents come from the palette.
const QColor infoColor(0x11, 0x92, 0xF2);

} // namespace

InformationWidget::InformationWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconWidget(new SvgIconWidget(Glyphs::information(), this))
    , m_textLabel(new MLabel(this))
{
    m_iconWidget->setSizeHintInDip(QSize(24, 24));
    m_iconWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_textLabel->setTextElidingEnabled(true);
    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout(this);
    const int margin = dpi.dipToLogicalX(7);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(dpi.dipToLogicalX(6));
    row->addWidget(m_iconWidget, 0, Qt::AlignVCenter);
    row->addWidget(m_textLabel, 1, Qt::AlignVCenter);
    connect(MPalette::instance(this), &MPalette::changed, this, &InformationWidget::refreshStyle);
    // Called from the constructor, this runs InformationWidget's own version even if a subclass
    // overrides it.
    refreshStyle();
}

InformationWidget::~InformationWidget() = default;

InformationWidget *InformationWidget::create(StyleType styleType, const SvgIcon &icon, const QString &text,
                                             QWidget *parent)
{
    auto *widget = new InformationWidget(parent);
    widget->setIcon(icon);
    widget->setText(text);
    widget->setStyleType(styleType);
    return widget;
}

void InformationWidget::setText(const QString &text)
{
    m_textLabel->setText(text);
    m_textLabel->setVisible(!text.isEmpty());
}

QString InformationWidget::text() const
{
    return m_textLabel->text();
}

void InformationWidget::setIcon(const SvgIcon &icon)
{
    m_iconWidget->setSvgIcon(icon);
    // A null icon hides the icon widget, so the layout gives its place to the text.
    m_iconWidget->setVisible(!icon.isNull());
}

void InformationWidget::setStyleType(StyleType styleType)
{
    // The constructor has already applied the default style, so skipping an unchanged type leaves
    // nothing unstyled.
    if (styleType == m_styleType)
        return;
    m_styleType = styleType;
    refreshStyle();
}

void InformationWidget::refreshStyle()
{
    const Style style = makeStyleForCurrentStyleType();
    m_textLabel->setTextContrastLevel(style.textContrastLevel);
    m_textLabel->setTextColor(style.textColor);
    m_iconWidget->setContrastLevel(style.iconContrastLevel);
    m_iconWidget->setColor(style.iconColor);
    // The children take their colours above; the frame is drawn by this widget and needs its own
    // repaint.
    update();
}

InformationWidget::Style InformationWidget::makeStyleForCurrentStyleType() const
{
    switch (m_styleType) {
    case Warning:
        return makeWarningStyle();
    case Error:
        return makeErrorStyle();
    case Info:
        return makeInfoStyle();
    default:
        return makeDefaultStyle();
    }
}

InformationWidget::Style InformationWidget::makeDefaultStyle() const
{
    const DpiInfo dpi(this);
    // Fields not set here keep Style's defaults; the invalid background colour makes paintEvent
    // draw no fill.
    Style style;
    style.borderColor = MPalette::instance(this)->frame();
    style.borderWidth = dpi.dipToLogicalX(1.0);
    style.borderRadius = dpi.dipToLogicalX(4.0);
    return style;
}

// Takes border width and radius from the default style, then uses one accent for the icon, the
// border and the tinted background. The theme picks the lightness argument: makeInfoStyle passes
// 95 for light and -65 for dark.
InformationWidget::Style InformationWidget::makeAccentStyle(const QColor &accent, int lightLightness,
                                                            int darkLightness) const
{
    Style style = makeDefaultStyle();
    style.iconColor = accent;
    style.borderColor = accent;
    const int lightness = MPalette::instance(this)->isDark() ? darkLightness : lightLightness;
    style.backgroundColor = HslFilter(0, 0, lightness, QColor()).apply(accent);
    return style;
}

InformationWidget::Style InformationWidget::makeInfoStyle() const
{
    return makeAccentStyle(infoColor, 95, -65);
}

InformationWidget::Style InformationWidget::makeWarningStyle() const
{
    return makeAccentStyle(MPalette::instance(this)->orange(), 90, -75);
}

InformationWidget::Style InformationWidget::makeErrorStyle() const
{
    return makeAccentStyle(MPalette::instance(this)->red(), 95, -80);
}

void InformationWidget::paintEvent(QPaintEvent *)
{
    const Style style = makeStyleForCurrentStyleType();
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    const double w = style.borderWidth;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt draws a pen of width 0 as a one-pixel line, so a missing border needs NoPen.
    painter.setPen(w > epsilon ? QPen(style.borderColor, w, Qt::SolidLine) : QPen(Qt::NoPen));
    painter.setBrush(style.backgroundColor.isValid() ? QBrush(style.backgroundColor) : QBrush(Qt::NoBrush));
    // With a border of 1 and a size of 200 x 40 the frame spans 0.5 to 199 across and 0.5 to 39
    // down, which keeps the stroke within the widget.
    const QRectF frame(w / 2, w / 2, width() - w - 0.5, height() - w - 0.5);
    if (style.borderRadius > epsilon)
        painter.drawRoundedRect(frame, style.borderRadius, style.borderRadius);
    else
        painter.drawRect(frame);
}

} // namespace screen_sharing_wizard_impl
