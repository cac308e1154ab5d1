#pragma once

#include <QRect>
#include <QWidget>

class MLabel;

namespace screen_sharing_wizard_impl {

class WizardModel;

// One round numbered tag with the step's name; the current step and earlier ones in the
// accent colour.
class WizardProgressStepWidget : public QWidget
{
    Q_OBJECT

public:
    WizardProgressStepWidget(WizardModel *model, int stepIndex, QWidget *parent);

    int stepIndex() const { return m_stepIndex; }
    bool isStepActivated() const;
    MLabel *nameLabel() const { return m_nameLabel; }
    const QRect &tagRect() const { return m_tagRect; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onCurrentStepIndexChanged(int currentStepIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    WizardModel *m_model;
    int m_stepIndex;
    QRect m_tagRect;
    MLabel *m_nameLabel;
};

} // namespace screen_sharing_wizard_impl
