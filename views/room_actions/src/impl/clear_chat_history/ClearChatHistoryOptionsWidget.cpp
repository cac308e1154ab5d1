/*
 * Lets the user choose between all messages and those older than a number of days, and reports the
 * choice as one number. The check box decides whether the day count applies. Changes to either
 * control emit the same signal, so a listener has only to read the number again.
 */
#include "impl/clear_chat_history/ClearChatHistoryOptionsWidget.h"

#include "impl/Msg.h"

#include "internationalization/Tr.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <limits>

namespace room_actions_impl {

namespace {

constexpr int DefaultDays = 180;

} // namespace

ClearChatHistoryOptionsWidget::ClearChatHistoryOptionsWidget(QWidget *parent)
    : QWidget(parent)
    , m_allMessagesBox(new MCheckBox(MCheckBox::CheckBox, this))
    , m_daysBox(new MSpinBox(this))
{
    m_allMessagesBox->setChecked(true);
    m_allMessagesBox->setText(Msg::deleteAllMessages());
    m_daysBox->setMaximum(std::numeric_limits<int>::max());
    m_daysBox->setValue(DefaultDays);
    m_daysBox->setEditable(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_allMessagesBox);
    // The Turkish wording puts the number first, so the row says it all.
    if (Tr::displayLanguage() != Tr::Turkish)
        layout->addWidget(new MLabel(Msg::deleteMessagesOlderThan(), this));
    auto *row = new QHBoxLayout();
    row->addWidget(m_daysBox);
    row->addWidget(new MLabel(Msg::days(), this));
    row->addStretch();
    layout->addLayout(row);

    // Both controls feed one signal. On a toggle it is emitted before adjustControls runs, so
    // listeners should read olderThanInDays() and not the enabled state.
    connect(m_daysBox, &MSpinBox::valueChanged, this, &ClearChatHistoryOptionsWidget::olderThanInDaysChanged);
    connect(m_allMessagesBox, &MCheckBox::toggled, this, &ClearChatHistoryOptionsWidget::olderThanInDaysChanged);
    connect(m_allMessagesBox, &MCheckBox::toggled, this, &ClearChatHistoryOptionsWidget::adjustControls);
    // The check box was set before the connections were made, so the first state has to be applied
    // by hand.
    adjustControls();
}

int ClearChatHistoryOptionsWidget::olderThanInDays() const
{
    // The day count is kept while all messages are chosen: with 180 in the spin box this returns 0
    // when checked and 180 again once unchecked.
    return m_allMessagesBox->isChecked() ? 0 : m_daysBox->value();
}

void ClearChatHistoryOptionsWidget::adjustControls()
{
    const bool isEnabled = !m_allMessagesBox->isChecked();
    // Layouts do not own widgets, so the spin box in the nested row and the labels are direct
    // children too and are found here. The check box is left out, or it could not be unchecked
    // again.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != m_allMessagesBox)
            child->setEnabled(isEnabled);
    }
}

} // namespace room_actions_impl
