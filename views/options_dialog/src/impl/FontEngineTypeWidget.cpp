/*
 * Shows the choice of font engine as a row of radio buttons and translates between the checked
 * button and a FontEngineType value. Setting a type checks the matching button. A toggle of any
 * button is passed on as the widget's own change signal, whether a click or a call from code
 * caused it.
 */
#include "impl/FontEngineTypeWidget.h"

#include "impl/Msg.h"

#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>

namespace options_dialog_impl {

FontEngineTypeWidget::FontEngineTypeWidget(QWidget *parent)
    : QWidget(parent)
    , m_freeType(new MCheckBox(MCheckBox::RadioButton, QStringLiteral("FreeType"), this))
    , m_direct2D(new MCheckBox(MCheckBox::RadioButton, QStringLiteral("Direct2D"), this))
    , m_coreText(new MCheckBox(MCheckBox::RadioButton, QStringLiteral("CoreText"), this))
{
    m_freeType->setToolTip(Msg::freetype_tool_tip());
    m_direct2D->setToolTip(Msg::direct2d_tool_tip());

    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_freeType);
    layout->addItem(new HSpacerItem(dpi.dipToLogicalX(16), layout));
    layout->addWidget(m_direct2D);
    layout->addItem(new HSpacerItem(dpi.dipToLogicalX(16), layout));
    layout->addWidget(m_coreText);
    layout->addStretch();
    // The hidden button keeps its checked state, so a CoreText value set from code can still be
    // read back by fontEngineType().
    m_coreText->hide();

    for (MCheckBox *button : {m_freeType, m_direct2D, m_coreText})
        connect(button, &MCheckBox::toggled, this, &FontEngineTypeWidget::fontEngineTypeChanged);
}

FontEngineType FontEngineTypeWidget::fontEngineType() const
{
    if (m_freeType->isChecked())
        return FontEngineType::FreeType;
    if (m_direct2D->isChecked())
        return FontEngineType::Direct2D;
    if (m_coreText->isChecked())
        return FontEngineType::CoreText;
    return FontEngineType::Unknown;
}

void FontEngineTypeWidget::setFontEngineType(const FontEngineType &type)
{
    switch (type.value()) {
    case FontEngineType::FreeType:
        m_freeType->setChecked(true);
        break;
    case FontEngineType::Direct2D:
        m_direct2D->setChecked(true);
        break;
    case FontEngineType::CoreText:
        m_coreText->setChecked(true);
        break;
    // The earlier choice stays: if Direct2D was checked before, fontEngineType() still returns
    // Direct2D after this call.
    case FontEngineType::Unknown:
        break;
    }
}

} // namespace options_dialog_impl
