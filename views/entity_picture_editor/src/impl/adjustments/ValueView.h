#pragma once

#include <QLineEdit>

namespace entity_picture_editor_impl {

class AdjustmentModel;

// The adjustment's value as an editable number: every text change goes to the model
// (what is no number counts as 0), which clamps it; a clamped value is shown at once.
class ValueView : public QLineEdit
{
public:
    ValueView(AdjustmentModel *adjustmentModel, QWidget *parent);

    QSize sizeHint() const override;
};

} // namespace entity_picture_editor_impl
