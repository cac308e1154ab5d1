#pragma once

#include "call/CallState.h"
#include "svg_icon/SvgIcon.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QSize>

namespace call_view_kit_impl {

// The drawn badge discs of the process, one per state, logical size and pixel ratio;
// entries are never removed. GUI thread only.
class CallBadgeCache
{
public:
    static CallBadgeCache &global();

    const QImage &getOrCreateImage(CallState state, const QSize &size, int pixelRatio);
    int imageCount() const { return int(m_images.size()); }

    static QColor circleColor(CallState state);
    static SvgIcon glyph(CallState state);
    static QImage createImage(CallState state, const QSize &size, int pixelRatio);

private:
    CallBadgeCache() = default;

    QHash<QByteArray, QImage> m_images;
};

} // namespace call_view_kit_impl
