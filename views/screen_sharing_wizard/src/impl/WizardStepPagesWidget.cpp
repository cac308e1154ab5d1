/*
 * Shows one page at a time and follows the model's current step index. Pages are matched to steps
 * only by position, so addPage() must be called in the order of the steps.
 */
#include "impl/WizardStepPagesWidget.h"

#include "impl/WizardModel.h"

#include <QStackedLayout>

namespace screen_sharing_wizard_impl {

WizardStepPagesWidget::WizardStepPagesWidget(WizardModel *model, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setStackingMode(QStackedLayout::StackOne);
    connect(model, &WizardModel::currentStepIndexChanged, this, &WizardStepPagesWidget::onCurrentStepIndexChanged);
}

void WizardStepPagesWidget::addPage(QWidget *page)
{
    m_pages.append(page);
    m_layout->addWidget(page);
    if (m_pages.size() == 1)
        m_layout->setCurrentWidget(page);
}

QWidget *WizardStepPagesWidget::currentPage() const
{
    return m_layout->currentWidget();
}

void WizardStepPagesWidget::onCurrentStepIndexChanged(int currentStepIndex)
{
    // The model can announce step 0 before its page has been added; addPage() then shows the first
    // page itself.
    if (currentStepIndex < 0 || currentStepIndex >= m_pages.size())
        return;
    m_layout->setCurrentWidget(m_pages.at(currentStepIndex));
}

} // namespace screen_sharing_wizard_impl
