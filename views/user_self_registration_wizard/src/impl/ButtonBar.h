#pragma once

#include <QWidget>

class MButton;

namespace user_self_registration_wizard_impl {

// Back on the left, Next on the right; Next starts disabled. The page decides the rest.
class ButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonBar(QWidget *parent);

    MButton *backButton() const { return m_backButton; }
    MButton *nextButton() const { return m_nextButton; }

private:
    MButton *m_backButton;
    MButton *m_nextButton;
};

} // namespace user_self_registration_wizard_impl
