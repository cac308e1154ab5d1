/*
 * Shows an Enter-key behaviour as six boxes and reads it back from them. setValue() sets the boxes
 * from a table row, and value() works the behaviour out again from their states. A toggled box
 * leads to onModified(), which lets adjustControls() restore the rules between the boxes and then
 * emits changed(). The rules are that one radio button is on, that the boxes of the other choice
 * are hidden, and that at least one new-line box stays on.
 */
#include "EnterKeyBehaviorWidget.h"

#include "impl/Msg.h"

#include "widgets/check/MCheckBox.h"

#include <QDebug>
#include <QVBoxLayout>

using text_message_editor_gui_impl::Msg;

namespace {

// Box states per value: send-by-Enter, new line by Ctrl+Enter, new line by Shift+Enter,
// new-line-by-Enter, send by Ctrl+Enter, send by Shift+Enter.
constexpr bool kRows[7][6] = {
    {true, true, true, false, false, false},
    {true, true, false, false, false, false},
    {true, false, true, false, false, false},
    {false, false, false, true, true, true},
    {false, false, false, true, true, false},
    {false, false, false, true, false, true},
    {false, false, false, true, false, false},
};

} // namespace

EnterKeyBehaviorWidget::EnterKeyBehaviorWidget(QWidget *parent)
    : QWidget(parent)
    , m_sendByEnter(new MCheckBox(Msg::sendByEnter(), this))
    , m_newLineByCtrlEnter(new MCheckBox(Msg::newLineByCtrlEnter(), this))
    , m_newLineByShiftEnter(new MCheckBox(Msg::newLineByShiftEnter(), this))
    , m_newLineByEnter(new MCheckBox(Msg::newLineByEnter(), this))
    , m_sendByCtrlEnter(new MCheckBox(Msg::sendByCtrlEnter(), this))
    , m_sendByShiftEnter(new MCheckBox(Msg::sendByShiftEnter(), this))
{
    m_sendByEnter->setMode(MCheckBox::RadioButton);
    m_newLineByEnter->setMode(MCheckBox::RadioButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    // Both radio buttons come first, then the four check boxes, of which adjustControls() shows
    // two at a time.
    for (MCheckBox *box : {m_sendByEnter, m_newLineByEnter, m_newLineByCtrlEnter, m_newLineByShiftEnter,
                           m_sendByCtrlEnter, m_sendByShiftEnter}) {
        layout->addWidget(box);
    }

    // Runs before the signals are connected, so the starting state is settled without emitting
    // changed().
    adjustControls();

    for (MCheckBox *box : {m_sendByEnter, m_newLineByCtrlEnter, m_newLineByShiftEnter, m_newLineByEnter,
                           m_sendByCtrlEnter, m_sendByShiftEnter}) {
        connect(box, &MCheckBox::toggled, this, &EnterKeyBehaviorWidget::onModified);
    }
}

// An out-of-range value leaves the boxes as they are. The boxes are connected to onModified(), so
// changed() is emitted for toggles made here too, not just for the user's.
void EnterKeyBehaviorWidget::setValue(const EnterKeyBehavior &value)
{
    const int number = value.toInt();
    if (number < 0 || number >= int(std::size(kRows))) {
        qCritical() << "Unexpected value:" << number;
        return;
    }
    const bool *row = kRows[number];
    // The boxes change one by one and pass through states that the rules would correct, such as
    // both new-line boxes off on the way from value 1 to value 2.
    m_settingValue = true;
    // A radio button is only ever switched on; that switches its sibling off.
    (row[0] ? m_sendByEnter : m_newLineByEnter)->setChecked(true);
    m_newLineByCtrlEnter->setChecked(row[1]);
    m_newLineByShiftEnter->setChecked(row[2]);
    m_sendByCtrlEnter->setChecked(row[4]);
    m_sendByShiftEnter->setChecked(row[5]);
    // The flag must still be on here: values 3 to 6 have both new-line boxes off, and
    // adjustControls() would otherwise switch them on.
    adjustControls();
    m_settingValue = false;
}

// Only the two boxes belonging to the chosen radio button count; the hidden pair may hold any
// state. With Enter set to break the line and only Shift+Enter ticked, the result is value 5.
EnterKeyBehavior EnterKeyBehaviorWidget::value() const
{
    if (!m_sendByEnter->isChecked()) {
        const bool ctrl = m_sendByCtrlEnter->isChecked();
        const bool shift = m_sendByShiftEnter->isChecked();
        if (ctrl && shift)
            return EnterKeyBehavior::NewLineByEnterSendByCtrlEnterOrShiftEnter;
        if (ctrl)
            return EnterKeyBehavior::NewLineByEnterSendByCtrlEnter;
        if (shift)
            return EnterKeyBehavior::NewLineByEnterSendByShiftEnter;
        // Both send boxes may be off, unlike the new-line boxes, because the send button remains.
        return EnterKeyBehavior::NewLineByEnterSendBySendButton;
    }
    const bool ctrl = m_newLineByCtrlEnter->isChecked();
    const bool shift = m_newLineByShiftEnter->isChecked();
    if (ctrl && shift)
        return EnterKeyBehavior::SendByEnterNewLineByCtrlEnterOrShiftEnter;
    if (ctrl)
        return EnterKeyBehavior::SendByEnterNewLineByCtrlEnter;
    if (shift)
        return EnterKeyBehavior::SendByEnterNewLineByShiftEnter;
    // No new-line box is on, which adjustControls() prevents outside setValue(); the answer falls
    // back to Ctrl+Enter.
    qCritical() << "Unexpected condition";
    return EnterKeyBehavior::SendByEnterNewLineByCtrlEnter;
}

void EnterKeyBehaviorWidget::onModified()
{
    adjustControls();
    emit changed();
}

// Each setChecked() that toggles a connected box re-enters this method through onModified(). The
// nested run ends because the box is on by then, and the outer run goes on with the states it
// left.
void EnterKeyBehaviorWidget::adjustControls()
{
    if (!m_settingValue && !m_sendByEnter->isChecked() && !m_newLineByEnter->isChecked())
        m_sendByEnter->setChecked(true);

    const bool sendByEnter = m_sendByEnter->isChecked();
    m_newLineByCtrlEnter->setVisible(sendByEnter);
    m_newLineByShiftEnter->setVisible(sendByEnter);
    m_sendByCtrlEnter->setVisible(!sendByEnter);
    m_sendByShiftEnter->setVisible(!sendByEnter);

    // An earlier run may have locked one of them, so both are freed before the lock is decided
    // again.
    m_newLineByCtrlEnter->setEnabled(true);
    m_newLineByShiftEnter->setEnabled(true);

    // After setValue(4) both are off, and they come on together at the next adjustment, ready for
    // a switch to sending by Enter.
    if (!m_settingValue && !m_newLineByCtrlEnter->isChecked() && !m_newLineByShiftEnter->isChecked()) {
        m_newLineByCtrlEnter->setChecked(true);
        m_newLineByShiftEnter->setChecked(true);
    }

    // Exactly one is on, so it is locked and the user cannot clear it. With value 1 that is the
    // Ctrl+Enter box; ticking Shift+Enter frees it again.
    if (m_newLineByCtrlEnter->isChecked() != m_newLineByShiftEnter->isChecked()) {
        MCheckBox *lastOne = m_newLineByCtrlEnter->isChecked() ? m_newLineByCtrlEnter : m_newLineByShiftEnter;
        lastOne->setEnabled(false);
    }
}
