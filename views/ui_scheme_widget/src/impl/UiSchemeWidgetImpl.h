#pragma once

#include "UiSchemeWidget.h"

namespace ui_scheme_widget_impl {

// Answers the view context's layout questions: which widget shows a room, and which
// scheme is active.
class UiSchemeWidgetImpl : public UiSchemeWidget
{
    Q_OBJECT

public:
    UiSchemeWidgetImpl(ViewContext *viewContext, QWidget *parent);

    ViewContext *viewContext() const { return m_viewContext; }
    virtual QWidget *findRoomWidget(qint64 roomId) const = 0;

private:
    ViewContext *m_viewContext;
};

} // namespace ui_scheme_widget_impl
