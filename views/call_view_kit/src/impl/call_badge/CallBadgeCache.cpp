/*
 * Draws the badge discs on demand and keeps them by key. A lookup that misses goes through
 * createImage(), which takes the disc's colour and the glyph on it from two switches over the call
 * state. A new state therefore needs a case in both.
 */
#include "impl/call_badge/CallBadgeCache.h"

#include "color/HslFilter.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "serialization/ByteArrayWriter.h"

#include <QDebug>
#include <QPainter>

#include <cmath>

namespace call_view_kit_impl {

CallBadgeCache &CallBadgeCache::global()
{
    static CallBadgeCache cache;
    return cache;
}

// The reference points into the hash, where a later insert may move the entries; copy the image to
// hold it beyond the next call. Such a copy is cheap, as QImage shares its data.
const QImage &CallBadgeCache::getOrCreateImage(CallState state, const QSize &size, int pixelRatio)
{
    // The fields are written separately in a fixed order, so 32 by 16 and 16 by 32 get different
    // keys.
    ByteArrayWriter writer;
    writer.writeInt32(state.value());
    writer.writeInt32(size.width());
    writer.writeInt32(size.height());
    writer.writeInt32(pixelRatio);
    const QByteArray key = writer.data();
    auto it = m_images.find(key);
    if (it == m_images.end())
        it = m_images.insert(key, createImage(state, size, pixelRatio));
    return *it;
}

QColor CallBadgeCache::circleColor(CallState state)
{
    const MPalette *palette = MPalette::global();
    switch (state.value()) {
    case CallState::Undefined:
    case CallState::CalleeUnreachable:
        return palette->neutral4();
    case CallState::IncomingDialingInProgress:
        return palette->orange();
    case CallState::OutgoingDialingInProgress:
        return palette->blue();
    case CallState::OnTheLineInCall:
        return palette->green();
    case CallState::OnTheLineInIntercom:
        return palette->accent();
    case CallState::IncomingDialingCanceledByCaller:
    case CallState::OutgoingDialingDeclinedByCallee:
    case CallState::DialTimedOut:
    case CallState::CalleeIsBusy:
        return palette->red();
    }
    // Without a default label, a state missing above ends up here. The transparent colour has
    // alpha 0, so its disc is invisible.
    qCritical() << "Unhandled case:" << int(state.value());
    return QColor(Qt::transparent);
}

SvgIcon CallBadgeCache::glyph(CallState state)
{
    switch (state.value()) {
    case CallState::Undefined:
        return Glyphs::questionCircle();
    case CallState::IncomingDialingCanceledByCaller:
        return Glyphs::phoneOnHook();
    case CallState::OnTheLineInCall:
        return Glyphs::phoneOffHook();
    case CallState::OnTheLineInIntercom:
        return Glyphs::headsetAndCamera();
    case CallState::OutgoingDialingDeclinedByCallee:
        return Glyphs::reject();
    case CallState::DialTimedOut:
        return Glyphs::timeout();
    case CallState::CalleeIsBusy:
        return Glyphs::phoneBusy();
    case CallState::CalleeUnreachable:
        return Glyphs::circleCross();
    // Dialing states have no glyph by intent, so they return a null icon without reaching the log
    // line below.
    case CallState::IncomingDialingInProgress:
    case CallState::OutgoingDialingInProgress:
        return SvgIcon();
    }
    qCritical() << "Unhandled case:" << int(state.value());
    return SvgIcon();
}

// Draws in device pixels: a size of 24 by 24 at ratio 2 gives an image of 48 by 48.
QImage CallBadgeCache::createImage(CallState state, const QSize &size, int pixelRatio)
{
    QImage image(qRound(size.width() * double(pixelRatio)), qRound(size.height() * double(pixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the corners outside the disc are never painted.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is modified further and returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = circleColor(state);
        // A state without colour stays transparent.
        if (color.alpha() > 0)
            color.setAlpha(160);
        painter.setPen(color);
        painter.setBrush(color);
        // The inset of one pixel on each side leaves room for the outline, which would otherwise
        // be cut off at the image's edge.
        painter.drawEllipse(image.rect().adjusted(1, 1, -1, -1));
        const bool isDialing =
            state == CallState::IncomingDialingInProgress || state == CallState::OutgoingDialingInProgress;
        const SvgIcon icon = isDialing ? SvgIcon() : glyph(state);
        if (!icon.isNull()) {
            // For an image 48 pixels wide this asks for an icon of 29 (28.8 rounded), which is
            // then drawn at offset (48 - 29) / 2 = 9.
            const QSize iconSize(qRound(image.width() * 0.6), qRound(image.height() * 0.6));
            QImage iconImage = icon.toImage(iconSize, Qt::IgnoreAspectRatio);
            // Filters the icon in its own image before drawing, so the disc's colour is
            // unaffected.
            HslFilter(0, 0, 255, QColor()).apply(&iconImage);
            painter.drawImage((image.width() - iconImage.width()) / 2, (image.height() - iconImage.height()) / 2,
                              iconImage);
        }
    }
    // Set only after drawing, because a painter on an image with a ratio of 2 would scale the
    // device pixel coordinates used above. It makes the 48 pixels show as 24 logical ones.
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

} // namespace call_view_kit_impl
