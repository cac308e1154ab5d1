#pragma once

#include <QWidget>

namespace entity_picture_editor_impl {

class Model;

// The full-size presentation: one row per adjustment.
class AdjustmentsDefaultView : public QWidget
{
public:
    AdjustmentsDefaultView(Model *model, QWidget *parent);
};

} // namespace entity_picture_editor_impl
