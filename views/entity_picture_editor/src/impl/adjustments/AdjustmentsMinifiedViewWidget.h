#pragma once

#include "impl/adjustments/AdjustmentMinifiedViewState.h"

#include <QList>
#include <QWidget>

namespace entity_picture_editor_impl {

class AdjustmentMinifiedView;
class Model;

// The strip's content: every adjustment's icon centred in a row; an opened adjustment
// stands alone over the whole width.
class AdjustmentsMinifiedViewWidget : public QWidget
{
public:
    AdjustmentsMinifiedViewWidget(Model *model, QWidget *parent);

    const QList<AdjustmentMinifiedView *> &adjustmentViews() const { return m_adjustmentViews; }
    void relayout(bool withStretches);
    void onAdjustmentViewStateChanged(AdjustmentMinifiedViewState state);

private:
    QList<AdjustmentMinifiedView *> m_adjustmentViews;
};

} // namespace entity_picture_editor_impl
