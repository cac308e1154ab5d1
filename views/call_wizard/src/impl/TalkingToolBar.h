#pragma once

#include <QWidget>

class MButton;
class QBoxLayout;

namespace call_wizard_impl {

class CallWizardImpl;

// The controls of a running call: stream video, talk, listen, options, go to chat and
// end call, in one row when it fits, else in two rows of three.
class TalkingToolBar : public QWidget
{
    Q_OBJECT

public:
    TalkingToolBar(CallWizardImpl *wizard, QWidget *parent);

    const QList<MButton *> &buttons() const { return m_buttons; }
    bool isNarrow() const { return m_narrow; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    int oneRowWidth() const;
    QBoxLayout *createWideLayout();
    QBoxLayout *createNarrowLayout();

    CallWizardImpl *m_wizard;
    QList<MButton *> m_buttons;
    bool m_narrow = false;
};

} // namespace call_wizard_impl
