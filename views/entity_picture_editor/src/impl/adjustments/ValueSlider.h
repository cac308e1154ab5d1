#pragma once

#include <QSlider>

namespace entity_picture_editor_impl {

class AdjustmentModel;

// A horizontal slider over one adjustment's range that writes every step into the model.
class ValueSlider : public QSlider
{
public:
    ValueSlider(AdjustmentModel *adjustmentModel, QWidget *parent);
};

} // namespace entity_picture_editor_impl
