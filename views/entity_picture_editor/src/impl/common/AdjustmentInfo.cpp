/*
 * Holds the table of the seven adjustments and finds a row by its type. The rows are
 * function-local statics, so the first lookup builds them all, and later calls only run the switch
 * and return the address of the same object. Callers can therefore keep the pointer.
 */
#include "impl/common/AdjustmentInfo.h"

#include "impl/common/Msg.h"
#include "impl/common/Resources.h"

#include <QtGlobal>

namespace entity_picture_editor_impl {

AdjustmentInfo::AdjustmentInfo(AdjustmentType type, const Tr &text, const QString &suffix, const SvgIcon &icon,
                               int defaultValue, int minimumValue, int maximumValue)
    : type(type)
    , text(text)
    , suffix(suffix)
    , icon(icon)
    , defaultValue(defaultValue)
    , minimumValue(minimumValue)
    , maximumValue(maximumValue)
{
}

const AdjustmentInfo *AdjustmentInfo::getAdjustmentInfo(AdjustmentType type)
{
    // Fetched before the rows because their constructors copy the icons out of this object.
    const Resources *r = Resources::globalInstance();
    // The default in each row has to agree with AdjustmentsApplyer::neutralValue, 0 here and 100
    // for the zoom; otherwise an adjustment left at its default would alter the picture.
    static const AdjustmentInfo brightnessInfo(AdjustmentType::Brightness, Msg::brightnessTr(), QString(),
                                               r->brightnessIcon, 0, -100, 100);
    static const AdjustmentInfo contrastInfo(AdjustmentType::Contrast, Msg::contrastTr(), QString(), r->contrastIcon, 0,
                                             -100, 100);
    static const AdjustmentInfo saturationInfo(AdjustmentType::Saturation, Msg::saturationTr(), QString(),
                                               r->saturationIcon, 0, -100, 100);
    static const AdjustmentInfo lightnessInfo(AdjustmentType::Lightness, Msg::lightnessTr(), QString(),
                                              r->lightnessIcon, 0, -100, 100);
    static const AdjustmentInfo hueInfo(AdjustmentType::Hue, Msg::hueTr(), QString(), r->colorWheelIcon, 0, -180, 180);
    // The editor only enlarges: an untouched zoom is the smallest.
    static const AdjustmentInfo zoomInfo(AdjustmentType::Zoom, Msg::zoomTr(), QStringLiteral("%"), r->zoomIcon, 100,
                                         100, 250);
    // The degree sign takes two bytes in UTF-8; read as Latin-1 it would become two characters.
    static const AdjustmentInfo rorationInfo(AdjustmentType::Rotation, Msg::rotateTr(), QString::fromUtf8("°"),
                                             r->rotateIcon, 0, -180, 180);
    switch (type.value()) {
    case AdjustmentType::Brightness:
        return &brightnessInfo;
    case AdjustmentType::Contrast:
        return &contrastInfo;
    case AdjustmentType::Saturation:
        return &saturationInfo;
    case AdjustmentType::Lightness:
        return &lightnessInfo;
    case AdjustmentType::Hue:
        return &hueInfo;
    case AdjustmentType::Zoom:
        return &zoomInfo;
    case AdjustmentType::Rotation:
        return &rorationInfo;
    }
    // Reached by a type built from a number without a case, such as AdjustmentType(7). qFatal does
    // not return, so no return value is needed. A new type needs both a row and a case above.
    qFatal("Bad AdjustmentType %d", type.value());
}

} // namespace entity_picture_editor_impl
