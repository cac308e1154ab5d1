/*
 * Keeps one step widget per model step and sets them in a centred row with a line between
 * neighbours. Steps present at construction are added directly and later ones through
 * onStepAdded(); both ways end in relayout(), which builds the row anew.
 */
#include "impl/WizardProgressWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/LineWidget.h"
#include "impl/WizardModel.h"
#include "impl/WizardProgressStepWidget.h"

#include <QBoxLayout>

namespace screen_sharing_wizard_impl {

WizardProgressWidget::WizardProgressWidget(WizardModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_model, &WizardModel::stepAdded, this, &WizardProgressWidget::onStepAdded);
    for (int i = 0; i < m_model->stepsCount(); ++i)
        m_stepWidgets.append(new WizardProgressStepWidget(m_model, i, this));
    relayout();
}

void WizardProgressWidget::onStepAdded(int stepIndex, const QString &)
{
    // Keeps the insert position within the list: index 5 with two widgets present goes in at 2.
    const int at = std::clamp(stepIndex, 0, int(m_stepWidgets.size()));
    m_stepWidgets.insert(at, new WizardProgressStepWidget(m_model, stepIndex, this));
    relayout();
}

void WizardProgressWidget::relayout()
{
    // A widget takes only one layout, so the old one must go before the new row is created.
    // Deleting it leaves the step widgets and lines alive.
    delete layout();
    QList<LineWidget *> pool = m_lines;
    m_lines.clear();

    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(dpi.dipToLogicalX(20), 0, dpi.dipToLogicalX(20), 0);
    row->setSpacing(dpi.dipToLogicalX(8));
    if (!m_stepWidgets.isEmpty()) {
        row->addStretch(0);
        row->addWidget(m_stepWidgets.first(), 0, Qt::AlignVCenter);
        // Each step after the first brings the line before it, so three steps use two lines, taken
        // from the old ones where possible.
        for (qsizetype i = 1; i < m_stepWidgets.size(); ++i) {
            LineWidget *line = pool.isEmpty() ? new LineWidget(Qt::Horizontal, 1.0, this) : pool.takeLast();
            m_lines.append(line);
            row->addWidget(line, 0, Qt::AlignVCenter);
            row->addWidget(m_stepWidgets.at(i), 0, Qt::AlignVCenter);
        }
        row->addStretch(0);
    }
    // Old lines that found no place are still children of this widget and would stay visible.
    qDeleteAll(pool);
}

} // namespace screen_sharing_wizard_impl
