#pragma once

#include "EnterKeyBehavior.h"

#include <QWidget>

class MCheckBox;

// The options control of the Enter-key behaviour: two radio buttons choose what Enter
// alone does, and two check boxes under each choose the other combinations.
class EnterKeyBehaviorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EnterKeyBehaviorWidget(QWidget *parent = nullptr);

    void setValue(const EnterKeyBehavior &value);
    EnterKeyBehavior value() const;

    MCheckBox *sendByEnterBox() const { return m_sendByEnter; }
    MCheckBox *newLineByCtrlEnterBox() const { return m_newLineByCtrlEnter; }
    MCheckBox *newLineByShiftEnterBox() const { return m_newLineByShiftEnter; }
    MCheckBox *newLineByEnterBox() const { return m_newLineByEnter; }
    MCheckBox *sendByCtrlEnterBox() const { return m_sendByCtrlEnter; }
    MCheckBox *sendByShiftEnterBox() const { return m_sendByShiftEnter; }

signals:
    void changed();

public slots:
    void onModified();
    void adjustControls();

private:
    MCheckBox *m_sendByEnter;
    MCheckBox *m_newLineByCtrlEnter;
    MCheckBox *m_newLineByShiftEnter;
    MCheckBox *m_newLineByEnter;
    MCheckBox *m_sendByCtrlEnter;
    MCheckBox *m_sendByShiftEnter;
    // While setValue runs, the rules that switch boxes on are suspended so that the
    // shown value is exactly the one set.
    bool m_settingValue = false;
};
