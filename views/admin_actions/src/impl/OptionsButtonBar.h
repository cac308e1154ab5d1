#pragma once

#include <QWidget>

class MButton;

namespace admin_actions_impl {

// "Revert" (an icon) and "Apply", centred, of the server option dialogs; disabled when
// built, enabled by its dialog while the controls hold edits.
class OptionsButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsButtonBar(QWidget *parent);

    MButton *revertButton() const { return m_revertButton; }
    MButton *applyButton() const { return m_applyButton; }

signals:
    void applyRequested();
    void revertRequested();

private:
    MButton *m_revertButton;
    MButton *m_applyButton;
};

} // namespace admin_actions_impl
