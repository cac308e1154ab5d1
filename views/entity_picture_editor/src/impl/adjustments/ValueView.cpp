/*
 * Edits one adjustment's value as text, starting from the model's value and writing back whatever
 * the text becomes, whether typed or set by a refresh.
 */
#include "impl/adjustments/ValueView.h"

#include "impl/common/AdjustmentInfo.h"
#include "impl/model/AdjustmentModel.h"

#include "dpi/DpiInfo.h"

#include <QIntValidator>

namespace entity_picture_editor_impl {

ValueView::ValueView(AdjustmentModel *adjustmentModel, QWidget *parent)
    : QLineEdit(parent)
{
    const AdjustmentInfo *info = AdjustmentInfo::getAdjustmentInfo(adjustmentModel->adjustmentType());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFrame(false);
    // Four characters leave room for a sign and three digits, as in "-100".
    setMaxLength(4);
    setAlignment(Qt::AlignCenter);
    setClearButtonEnabled(false);
    setValidator(new QIntValidator(info->minimumValue, info->maximumValue, this));
    setText(QString::number(adjustmentModel->value()));
    // Connected after the initial setText(), so that construction does not write to the model. An
    // emptied field passes the validator as unfinished input, so the failed conversion has to be
    // handled here.
    connect(this, &QLineEdit::textChanged, adjustmentModel, [adjustmentModel](const QString &text) {
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        adjustmentModel->setValue(ok ? value : 0);
    });
}

QSize ValueView::sizeHint() const
{
    // Wide enough for four digits plus 8 dip, whatever the text is: with 8 pixel digits at normal
    // scale, 4 * 8 + 8 = 40. The fixed size policy holds the field to this.
    return QSize(4 * fontMetrics().horizontalAdvance(QLatin1Char('0')) + DpiInfo(this).dipToLogicalX(8),
                 QLineEdit::sizeHint().height());
}

} // namespace entity_picture_editor_impl
