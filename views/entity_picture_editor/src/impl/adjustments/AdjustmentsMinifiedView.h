#pragma once

#include <QWidget>

namespace entity_picture_editor_impl {

class AdjustmentsMinifiedViewWidget;
class Model;

// The minified presentation: a horizontally scrolling strip of adjustment icons.
class AdjustmentsMinifiedView : public QWidget
{
public:
    AdjustmentsMinifiedView(Model *model, QWidget *parent);

    AdjustmentsMinifiedViewWidget *stripWidget() const { return m_strip; }

private:
    AdjustmentsMinifiedViewWidget *m_strip;
};

} // namespace entity_picture_editor_impl
