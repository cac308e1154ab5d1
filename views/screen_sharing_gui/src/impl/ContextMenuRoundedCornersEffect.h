#pragma once

#include "widgets/popup_box/RoundedBoxGraphicsEffect.h"

namespace screen_sharing_gui_impl {

class ContextMenuBase;

// Draws a context menu of the control window: background and frame from the menu's
// palette, and the hairlines between the items in view.
class ContextMenuRoundedCornersEffect : public RoundedBoxGraphicsEffect
{
public:
    explicit ContextMenuRoundedCornersEffect(ContextMenuBase *menu);

    QColor borderColor() const override;
    double borderWidth() const override;
    QColor backgroundColor() const override;

    // The y of every hairline in the menu's coordinates.
    QList<double> separatorPositions() const;

protected:
    void renderTarget(QPainter *painter, const QRegion &region) const override;

private:
    ContextMenuBase *menu() const;
};

} // namespace screen_sharing_gui_impl
