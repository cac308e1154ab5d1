#pragma once

#include "widgets/button/MButtonStyle.h"

namespace search_view_kit_impl {

// The clear button inside the search field: round, transparent, a 16 dip icon, no padding.
class SearchTextLineEditToolBarBtnStyle : public MButtonStyleRound
{
public:
    explicit SearchTextLineEditToolBarBtnStyle(QObject *parent);

    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
};

} // namespace search_view_kit_impl
