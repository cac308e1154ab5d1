#pragma once

#include <QList>
#include <QWidget>

class QStackedLayout;

namespace screen_sharing_wizard_impl {

class WizardModel;

// The step pages stacked; shows the page of the model's current step.
class WizardStepPagesWidget : public QWidget
{
    Q_OBJECT

public:
    WizardStepPagesWidget(WizardModel *model, QWidget *parent);

    void addPage(QWidget *page);
    const QList<QWidget *> &pages() const { return m_pages; }
    QWidget *currentPage() const;

public slots:
    void onCurrentStepIndexChanged(int currentStepIndex);

private:
    QList<QWidget *> m_pages;
    QStackedLayout *m_layout;
};

} // namespace screen_sharing_wizard_impl
