/*
 * Puts a check box and an info button side by side and makes them act as one control. State is
 * read from and written to the inner check box, whose toggled signal is passed on as the widget's
 * own. Disabling this widget also disables both children, as Qt does for child widgets.
 */
#include "impl/smtp_server_options/IsUnencryptedSmtpConnectionAllowedCheckBox.h"

#include "impl/Msg.h"

#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/layout/MWidgetLayoutItem.h"

#include <QHBoxLayout>

namespace admin_actions_impl {

namespace {

constexpr int SpacingInDip = 8;
// Pushes the info button down a little, since both items are aligned to the top of the row.
constexpr int InfoTopMarginInDip = 3;

} // namespace

IsUnencryptedSmtpConnectionAllowedCheckBox::IsUnencryptedSmtpConnectionAllowedCheckBox(QWidget *parent)
    : QWidget(parent)
    , m_checkBox(new MCheckBox(MCheckBox::CheckBox, Msg::isUnencryptedConnectionAllowed(), this))
    , m_infoButton(new InfoButton(Msg::unencryptedConnectionInfo(), this))
{
    setObjectName(QStringLiteral("unencryptedConnectionCheckBox"));
    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalX(SpacingInDip));
    layout->addWidget(m_checkBox, 1, Qt::AlignTop);
    layout->addItem(new MWidgetLayoutItem(m_infoButton, QMargins(0, dpi.dipToLogicalY(InfoTopMarginInDip), 0, 0),
                                          QPoint(), Qt::AlignTop));
    // Signal to signal: user clicks and changes made through setChecked both reach listeners this
    // way, so code that loads a value has to expect the signal.
    connect(m_checkBox, &MCheckBox::toggled, this, &IsUnencryptedSmtpConnectionAllowedCheckBox::toggled);
}

bool IsUnencryptedSmtpConnectionAllowedCheckBox::isChecked() const
{
    return m_checkBox->isChecked();
}

void IsUnencryptedSmtpConnectionAllowedCheckBox::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

} // namespace admin_actions_impl
