/*
 * Keeps a list of boxes it does not own and, when exclusive, makes checking one uncheck the
 * others. A click comes in through handleCheckBoxClicked, which announces it and passes the wanted
 * state to setChecked; the boxes' own toggled signals come back and are sent on with the box
 * attached. The accordion, also here, ties the visibility of a target widget to its own checked
 * state.
 */
#include "widgets/check/MCheckBoxesGroup.h"

MCheckBoxesGroup::MCheckBoxesGroup(QObject *parent)
    : QObject(parent)
{
}

MCheckBoxesGroup::MCheckBoxesGroup(const QList<MCheckBox *> &checkBoxes, QObject *parent)
    : QObject(parent)
{
    for (MCheckBox *checkBox : checkBoxes)
        addCheckBox(checkBox);
}

void MCheckBoxesGroup::addCheckBox(MCheckBox *checkBox)
{
    if (!checkBox || m_checkBoxes.contains(checkBox))
        return;
    // A box belongs to one group at a time, so it leaves its old group before joining this one.
    if (checkBox->m_group && checkBox->m_group != this)
        checkBox->m_group->removeCheckBox(checkBox);
    checkBox->m_group = this;
    // The newcomer wins: if A is checked and a checked C is added, A is unchecked. C is appended
    // after the loop, so the loop cannot clear it.
    if (m_exclusive && checkBox->isChecked()) {
        for (MCheckBox *member : std::as_const(m_checkBoxes)) {
            if (member->isChecked())
                member->doSetChecked(false, false);
        }
    }
    m_checkBoxes.append(checkBox);
    connect(checkBox, &MCheckBox::toggled, this, &MCheckBoxesGroup::onCheckBoxToggled);
    // The box is already partly destroyed when this signal arrives, so the handler uses just its
    // address.
    connect(checkBox, &QObject::destroyed, this,
            [this, checkBox] { m_checkBoxes.removeAll(checkBox); });
}

void MCheckBoxesGroup::removeCheckBox(MCheckBox *checkBox)
{
    if (!m_checkBoxes.contains(checkBox))
        return;
    checkBox->m_group = nullptr;
    disconnect(checkBox, nullptr, this, nullptr);
    m_checkBoxes.removeAll(checkBox);
}

MCheckBox *MCheckBoxesGroup::checkedCheckBox() const
{
    for (MCheckBox *checkBox : m_checkBoxes) {
        if (checkBox->isChecked())
            return checkBox;
    }
    return nullptr;
}

void MCheckBoxesGroup::setChecked(MCheckBox *checkBox, bool checked, bool animated)
{
    if (checkBox->isChecked() == checked)
        return;
    // An exclusive member cannot be unchecked directly, only by checking another, so clicking the
    // checked one leaves the choice as it is.
    if (m_exclusive && !checked)
        return;
    checkBox->doSetChecked(checked, animated);
    if (m_exclusive) {
        for (MCheckBox *member : std::as_const(m_checkBoxes)) {
            if (member != checkBox && member->isChecked())
                member->doSetChecked(false, animated);
        }
    }
}

void MCheckBoxesGroup::handleCheckBoxClicked(MCheckBox *checkBox)
{
    // Sent before the state changes, so listeners still see the old state, and also when the click
    // ends up changing nothing.
    emit checkBoxClicked(checkBox);
    setChecked(checkBox, !checkBox->isChecked(), true);
}

void MCheckBoxesGroup::onCheckBoxToggled(bool isChecked)
{
    // sender() is set while a signal is being delivered; on a plain call the cast gives null and
    // nothing is emitted.
    if (auto *checkBox = qobject_cast<MCheckBox *>(sender()))
        emit checkBoxToggled(checkBox, isChecked);
}

MAccordion::MAccordion(const QString &text, QWidget *parent)
    : MCheckBox(RotarySwitch, text, parent)
{
    connect(this, &MCheckBox::toggled, this, &MAccordion::adjust);
}

MAccordion::MAccordion(QWidget *parent)
    : MAccordion(QString(), parent)
{
}

// Null is ignored, so an existing target cannot be cleared this way. A new target is shown or
// hidden at once to match the current state.
void MAccordion::setTargetWidget(QWidget *target)
{
    if (!target)
        return;
    m_target = target;
    adjust();
}

void MAccordion::adjust()
{
    if (m_target)
        m_target->setVisible(isChecked());
}
