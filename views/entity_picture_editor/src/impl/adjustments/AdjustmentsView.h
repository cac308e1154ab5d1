#pragma once

#include <QWidget>

namespace entity_picture_editor_impl {

class Model;

// The adjustments in their full-size or their minified presentation; switching builds
// the other presentation afresh, which reads everything from the model.
class AdjustmentsView : public QWidget
{
public:
    AdjustmentsView(Model *model, QWidget *parent);

    void setMinifiedView(bool minified);
    bool isMinifiedView() const { return m_isMinifiedView; }
    QWidget *view() const { return m_view; }

private:
    void recreateView();

    Model *m_model;
    QWidget *m_view = nullptr;
    bool m_isMinifiedView = false;
};

} // namespace entity_picture_editor_impl
