#pragma once

#include <QWidget>

class QBoxLayout;

namespace screen_sharing_wizard_impl {

class GroupBoxWidget;
class WizardModel;

// The preview and the configuration table, side by side or stacked when narrow.
class ConfirmationWizardPageScrollAreaWidget : public QWidget
{
    Q_OBJECT

public:
    ConfirmationWizardPageScrollAreaWidget(WizardModel *model, QWidget *parent);

    QBoxLayout *boxLayout() const { return m_boxLayout; }
    GroupBoxWidget *previewGroupBox() const { return m_previewGroupBox; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_boxLayout;
    GroupBoxWidget *m_previewGroupBox;
};

} // namespace screen_sharing_wizard_impl
