/*
 * Builds the row that edits one adjustment and keeps it in step with the model. The slider and the
 * value field write the user's input straight into the adjustment's model. The model's change
 * event comes back through the base class to refresh(), which sets both controls, so an edit in
 * one shows in the other.
 */
#include "impl/adjustments/AdjustmentDefaultView.h"

#include "impl/adjustments/ValueSlider.h"
#include "impl/adjustments/ValueView.h"
#include "impl/common/AdjustmentInfo.h"
#include "impl/model/AdjustmentModel.h"

#include "dpi/DpiInfo.h"
#include "widgets/base/SvgIconWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace entity_picture_editor_impl {

AdjustmentDefaultView::AdjustmentDefaultView(AdjustmentType adjustmentType, Model *model, QWidget *parent)
    : AdjustmentView(adjustmentType, model, parent)
{
    const AdjustmentInfo *info = AdjustmentInfo::getAdjustmentInfo(adjustmentType);
    const DpiInfo dpi(this);
    m_iconWidget = new SvgIconWidget(info->icon, this);
    m_iconWidget->setSizeHintInDip(QSize(24, 24));
    m_valueSlider = new ValueSlider(adjustmentModel(), this);
    m_valueSlider->setMinimumWidth(dpi.dipToLogicalX(40));
    m_valueView = new ValueView(adjustmentModel(), this);
    m_suffixLabel = new QLabel(info->suffix, this);
    // The unit column is never narrower than a "%", also where there is no unit.
    const QFontMetrics metrics(font());
    m_suffixLabel->setFixedWidth(
        qMax(metrics.horizontalAdvance(QLatin1Char('%')), metrics.horizontalAdvance(info->suffix)));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_iconWidget, 0, Qt::AlignVCenter);
    // The slider alone has a stretch factor, so it takes the width that the other three leave.
    row->addWidget(m_valueSlider, 1, Qt::AlignVCenter);
    row->addWidget(m_valueView, 0, Qt::AlignVCenter);
    row->addWidget(m_suffixLabel, 0, Qt::AlignVCenter);
}

// Setting a control signals back to the model only where its value differs. After a drag to 30 the
// slider is silent, the text turns to "30" and writes 30 once more, and the round ends there.
void AdjustmentDefaultView::refresh()
{
    const int value = adjustmentModel()->value();
    m_valueSlider->setValue(value);
    m_valueView->setText(QString::number(value));
}

} // namespace entity_picture_editor_impl
