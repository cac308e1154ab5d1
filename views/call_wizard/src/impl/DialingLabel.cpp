/*
 * Puts the animated indicator and the translated text into one row without margins, with sizes
 * scaled to the screen's DPI.
 */
#include "impl/DialingLabel.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "palette/MPalette.h"
#include "widgets/animated_indicators/DialingIndicator.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>

namespace call_wizard_impl {

// The dots are appended here because the translated texts carry none; both parts are children of
// this widget, so Qt deletes them with it.
DialingLabel::DialingLabel(QWidget *parent)
    : QWidget(parent)
    , m_indicator(new DialingIndicator(this))
    , m_label(new MLabel(Msg::dialing() + QStringLiteral("..."), this))
{
    m_indicator->setCallDirection(DialingIndicator::Outgoing);
    m_indicator->setFixedSize(DpiInfo(this).dipToLogicalSize(16));
    m_label->setTextColor(MPalette::instance(this)->link());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(8));
    layout->addWidget(m_indicator);
    layout->addWidget(m_label);
}

} // namespace call_wizard_impl
