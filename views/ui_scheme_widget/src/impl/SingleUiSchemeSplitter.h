#pragma once

#include "widgets/splitter/SplitterWidget.h"

class ViewContext;

namespace ui_scheme_widget_impl {

class SingleUiSchemeStackedWidget;

// The navigation pane (the main pane, its stored width) beside the stack of room
// widgets; the width is stored when a drag of the boundary ends.
class SingleUiSchemeSplitter : public SplitterWidget
{
    Q_OBJECT

public:
    SingleUiSchemeSplitter(ViewContext *viewContext, QWidget *parent);

    SingleUiSchemeStackedWidget *stackedWidget() const { return m_stackedWidget; }

private:
    void onBoundaryDraggingFinished();

    ViewContext *m_viewContext;
    SingleUiSchemeStackedWidget *m_stackedWidget;
};

} // namespace ui_scheme_widget_impl
