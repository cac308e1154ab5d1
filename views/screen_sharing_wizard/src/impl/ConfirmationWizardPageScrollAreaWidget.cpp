/*
 * Lays out a capture preview and a configuration table next to each other, and restacks them
 * vertically when the widget becomes narrow. The constructor puts both into one inner box layout,
 * whose direction each resize event picks from the preview's preferred width. A minimum width hint
 * of zero lets a container narrow the widget far enough for that switch.
 */
#include "impl/ConfirmationWizardPageScrollAreaWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/CurrentConfigurationDisplayWidget.h"
#include "impl/GroupBoxWidget.h"
#include "impl/Msg.h"
#include "impl/SelectedTargetPreviewWidget.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <cmath>

namespace screen_sharing_wizard_impl {

ConfirmationWizardPageScrollAreaWidget::ConfirmationWizardPageScrollAreaWidget(WizardModel *model, QWidget *parent)
    : QWidget(parent)
    , m_boxLayout(new QBoxLayout(QBoxLayout::LeftToRight))
    , m_previewGroupBox(new GroupBoxWidget(this))
{
    const DpiInfo dpi(this);
    auto *column = new QVBoxLayout(this);
    const int margin = dpi.dipToLogicalX(10);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    column->addWidget(new MLabel(Msg::preview(), this));
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addLayout(m_boxLayout, 1);

    m_boxLayout->setContentsMargins(0, 0, 0, 0);
    m_boxLayout->setSpacing(dpi.dipToLogicalX(8));
    m_previewGroupBox->setContentWidget(new SelectedTargetPreviewWidget(model, nullptr));
    m_previewGroupBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_boxLayout->addWidget(m_previewGroupBox, 0, Qt::AlignTop);
    auto *table = new CurrentConfigurationDisplayWidget(model, this);
    // Ignored keeps the table's own preferred width out of the layout, so it takes what the
    // preview leaves.
    table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_boxLayout->addWidget(table, 1, Qt::AlignTop);
}

void ConfirmationWizardPageScrollAreaWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Item 0 is the preview, because the constructor adds it first. With a preferred preview width
    // of 300 the threshold is 498: a width of 497 stacks, 498 stays side by side.
    const int threshold = int(std::lround(m_boxLayout->itemAt(0)->sizeHint().width() * 1.66));
    if (event->size().width() < threshold) {
        m_boxLayout->setDirection(QBoxLayout::TopToBottom);
        m_boxLayout->setAlignment(m_previewGroupBox, Qt::AlignTop | Qt::AlignHCenter);
    } else {
        m_boxLayout->setDirection(QBoxLayout::LeftToRight);
        m_boxLayout->setAlignment(m_previewGroupBox, Qt::AlignTop);
    }
}

QSize ConfirmationWizardPageScrollAreaWidget::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    hint.setWidth(0);
    return hint;
}

} // namespace screen_sharing_wizard_impl
