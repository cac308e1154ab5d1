#pragma once

#include "UserIntercomSummary.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>

class SvgIcon;

// The intercom state of one user in one room as up to four icons, in the order
// headphones (hears the room), microphone (speaks into it), eye (watches its cameras) and
// video camera (sends a camera picture); my own user's in colour, everybody else's dark.
// Reentrant.
class UserIntercomSummaryDrawer
{
public:
    static const QColor colorGreen;
    static const QColor colorRed;
    static const QColor colorDark;

    UserIntercomSummaryDrawer(qint64 roomId, qint64 userId, qint64 myUserId,
                              const UserIntercomSummary &userIntercomSummary);

    // The present icons packed from the left, each a quarter of the width wide; a
    // transparent image when none is present, null for an empty size.
    QImage createImage(const QSize &size, double devicePixelRatio) const;
    // Only the present icons, each of the whole size; null when none is present.
    QImage createImage(const QSize &size, double devicePixelRatio, bool isColored) const;

    // The icon drawn at the size less two pixels with a one-pixel white outline.
    static QImage createIconImage(const SvgIcon &icon, const QSize &pixelSize, const QColor &color);
    // Eight icons of qRound(size x ratio) pixels, without a ratio set: headphones green and
    // dark, microphone red and dark, eye green and dark, video camera red and dark.
    static QList<QImage> createAllIcons(int size, double devicePixelRatio);

private:
    struct Slot
    {
        const SvgIcon *icon;
        QColor color;
    };
    QList<Slot> presentSlots(bool isColored) const;

    qint64 m_roomId;
    qint64 m_userId;
    qint64 m_myUserId;
    UserIntercomSummary m_userIntercomSummary;
};
