#pragma once

#include "prime/FlatSet.h"

#include <QList>
#include <QWidget>

class ViewContext;

// A set of users as one row of round pictures sharing the given width: side by side at
// the preferred width, sliding over one another when squeezed, and with the last places
// given to a "+N" badge of the users not shown when even that is too tight. The pictures
// come from the user picture cache, the badge from the caption cache; the widget keeps no
// images of its own.
class OverlappingUserPicturesWidget : public QWidget
{
    Q_OBJECT

public:
    // What a width shows: the users drawn as pictures (ascending id), the count on the
    // badge (0: no badge) and the distance between the left edges of the images.
    struct Arrangement
    {
        QList<qint64> pictureUserIds;
        int badgeCount = 0;
        double step = 0;
    };

    OverlappingUserPicturesWidget(ViewContext *viewContext, QWidget *parent);

    const FlatSet<qint64> &userIds() const { return m_userIds; }
    // An equal set changes nothing.
    void setUserIds(const FlatSet<qint64> &userIds);
    int userPictureSizeInDip() const { return m_userPictureSizeInDip; }
    void setUserPictureSizeInDip(int size);

    Arrangement arrangement(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Repaints when the user is shown.
    void onUserPictureChanged(qint64 userId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The picture edge in logical pixels.
    int pictureSize() const;

    ViewContext *m_viewContext;
    FlatSet<qint64> m_userIds;
    int m_userPictureSizeInDip = 20;
};
