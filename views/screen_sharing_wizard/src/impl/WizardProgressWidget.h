#pragma once

#include <QList>
#include <QWidget>

namespace screen_sharing_wizard_impl {

class LineWidget;
class WizardModel;
class WizardProgressStepWidget;

// The row of numbered step tags joined by lines above the wizard's pages.
class WizardProgressWidget : public QWidget
{
    Q_OBJECT

public:
    WizardProgressWidget(WizardModel *model, QWidget *parent);

    const QList<WizardProgressStepWidget *> &stepWidgets() const { return m_stepWidgets; }
    const QList<LineWidget *> &lines() const { return m_lines; }

public slots:
    void onStepAdded(int stepIndex, const QString &stepName);

private:
    void relayout();

    WizardModel *m_model;
    QList<WizardProgressStepWidget *> m_stepWidgets;
    QList<LineWidget *> m_lines;
};

} // namespace screen_sharing_wizard_impl
