#pragma once

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"

#include <QImage>
#include <QObject>

class Model;
class ModelEvent;
class QPainter;
class SvgIcon;

namespace intercom_view_kit_impl {

// Four icons that tell how many users of a room listen, talk, watch and stream video,
// and whether my user is among them, drawn once into a cached image per change.
class RoomIntercomSummaryIndicator : public QObject
{
    Q_OBJECT

public:
    struct DrawContext
    {
        QPainter *painter = nullptr;
        DpiInfo dpiInfo;
        QSize size;
        int iconSize = 0;
        const SvgIcon *icon = nullptr;
        bool containsMyUser = false;
        HslFilter filter;
        int count = 0;
    };

    RoomIntercomSummaryIndicator(qint64 roomId, Model *model, QObject *parent);

    int indicatorSizeInDip() const { return m_indicatorSizeInDip; }
    void setIndicatorSizeInDip(int size);
    bool isVerticalCentringEnabled() const { return m_verticalCentring; }
    void setVerticalCentringEnabled(bool enabled);

    QSize minimumSize(const DpiInfo &dpiInfo) const;
    void render(QPainter *painter);
    const QImage &cachedImage() const { return m_image; }

public slots:
    void refresh();

signals:
    void changed();

private:
    void onModelEvent(const ModelEvent &event);
    void makeImage(DrawContext *context);
    static void drawIcon(const DrawContext &context);
    static void drawCountTag(const DrawContext &context);

    qint64 m_roomId;
    Model *m_model;
    int m_indicatorSizeInDip = 16;
    bool m_verticalCentring = false;
    QImage m_image;
};

} // namespace intercom_view_kit_impl
