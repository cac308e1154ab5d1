/*
 * Turns clicks on two buttons into the signals revertRequested and applyRequested and leaves the
 * work to the dialog that owns the bar. The bar does not change its own enabled state after
 * construction.
 */
#include "impl/OptionsButtonBar.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"

#include <QHBoxLayout>

namespace admin_actions_impl {

namespace {

constexpr int SpacingInDip = 16;

} // namespace

OptionsButtonBar::OptionsButtonBar(QWidget *parent)
    : QWidget(parent)
    , m_revertButton(new MButton(Glyphs::undo(), this))
    , m_applyButton(new MButton(TrCommon::apply(), this))
{
    m_revertButton->setObjectName(QStringLiteral("revertButton"));
    // The button shows only a glyph, so the tooltip is what names it.
    m_revertButton->setToolTip(TrCommon::revert());
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    connect(m_applyButton, &MButton::clicked, this, &OptionsButtonBar::applyRequested);
    connect(m_revertButton, &MButton::clicked, this, &OptionsButtonBar::revertRequested);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(SpacingInDip));
    // This stretch and the one after the buttons share the free width equally, which keeps the
    // pair in the middle.
    layout->addStretch();
    layout->addWidget(m_revertButton);
    layout->addWidget(m_applyButton);
    layout->addStretch();
    // Disabling the bar disables both child buttons, so the dialog has a single switch to operate.
    setEnabled(false);
}

} // namespace admin_actions_impl
