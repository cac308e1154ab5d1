#pragma once

#include "impl/common/AdjustmentType.h"

#include "internationalization/Tr.h"
#include "svg_icon/SvgIcon.h"

#include <QString>

namespace entity_picture_editor_impl {

// The fixed description of one adjustment: its name, unit, icon and range.
class AdjustmentInfo
{
public:
    AdjustmentInfo(AdjustmentType type, const Tr &text, const QString &suffix, const SvgIcon &icon, int defaultValue,
                   int minimumValue, int maximumValue);

    // The one description of the type, valid until the program ends; a type outside the
    // table ends the program.
    static const AdjustmentInfo *getAdjustmentInfo(AdjustmentType type);

    AdjustmentType type;
    Tr text;
    QString suffix;
    SvgIcon icon;
    int defaultValue;
    int minimumValue;
    int maximumValue;
};

} // namespace entity_picture_editor_impl
