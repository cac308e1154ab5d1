#pragma once

#include "dpi/DpiInfo.h"

#include <QImage>
#include <QObject>
#include <QSize>

class QPaintDevice;

// A small status picture that paints itself, centred, into any paint device through a
// cached image, drawn again only for another device size or resolution or after refresh().
class AbstractIndicator : public QObject
{
    Q_OBJECT

public:
    explicit AbstractIndicator(QObject *parent);

    void draw(QPaintDevice *device);

    virtual QImage drawImage(const QSize &deviceSize, const DpiInfo &dpiInfo) const = 0;

public slots:
    // Empties the cache and announces it; an empty cache stays silent.
    void refresh();

signals:
    void changed();

private:
    QSize m_size = QSize(-1, -1);
    DpiInfo m_dpiInfo;
    QImage m_image;
};
