/*
 * Lays out the two navigation buttons that the wizard pages share; what a click does is connected
 * by the page.
 */
#include "impl/ButtonBar.h"

#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"

#include <QHBoxLayout>

namespace user_self_registration_wizard_impl {

ButtonBar::ButtonBar(QWidget *parent)
    : QWidget(parent)
    , m_backButton(new MButton(TrCommon::back(), this))
    , m_nextButton(new MButton(TrCommon::next(), this))
{
    // Holds until the page has judged its input and enables the button itself.
    m_nextButton->setEnabled(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_backButton, 0, Qt::AlignLeft);
    // The stretch takes up all spare width and so keeps the buttons at opposite edges.
    layout->addStretch(1);
    layout->addWidget(m_nextButton, 0, Qt::AlignRight);
}

} // namespace user_self_registration_wizard_impl
