#pragma once

#include "impl/UiSchemeWidgetImpl.h"

class QSplitter;

namespace ui_scheme_widget_impl {
class SingleUiSchemeStackedWidget;
}

namespace ui_scheme_widget_impl {

// The navigation pane on the left and, beside it, the stack of room widgets.
class SingleUiSchemeWidget : public UiSchemeWidgetImpl
{
    Q_OBJECT

public:
    SingleUiSchemeWidget(UiSchemeType type, ViewContext *viewContext, QWidget *parent);

    UiSchemeType uiSchemeType() const override { return m_type; }
    QWidget *findRoomWidget(qint64 roomId) const override;

    QWidget *navigationPane() const { return m_navigationPane; }
    SingleUiSchemeStackedWidget *stackedWidget() const { return m_stackedWidget; }

private:
    UiSchemeType m_type;
    QSplitter *m_splitter;
    QWidget *m_navigationPane;
    SingleUiSchemeStackedWidget *m_stackedWidget;
};

} // namespace ui_scheme_widget_impl
