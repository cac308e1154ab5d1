#pragma once

#include "impl/common/FilterId.h"

#include <QImage>
#include <QObject>

namespace entity_picture_editor_impl {

class Model;

// The preview of the edited picture with one filter.
class FilterModel : public QObject
{
    Q_OBJECT

public:
    FilterModel(Model *model, const FilterId &filterId, QObject *parent);

    FilterId filterId() const { return m_filterId; }
    const QImage &image() const { return m_image; }

    // Always announced, also for an equal or a null image.
    void setImage(const QImage &image);

private:
    Model *m_model;
    FilterId m_filterId;
    QImage m_image;
};

} // namespace entity_picture_editor_impl
