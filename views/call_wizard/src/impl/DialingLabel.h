/*
 * Declares a small row widget that keeps an indicator and a label and hands both out to its user.
 */
#pragma once

#include <QWidget>

class DialingIndicator;
class MLabel;

namespace call_wizard_impl {

// "Dialing..." beside the outgoing dialing animation.
class DialingLabel : public QWidget
{
    Q_OBJECT

public:
    explicit DialingLabel(QWidget *parent);

    DialingIndicator *indicator() const { return m_indicator; }
    MLabel *label() const { return m_label; }

private:
    DialingIndicator *m_indicator;
    MLabel *m_label;
};

} // namespace call_wizard_impl
