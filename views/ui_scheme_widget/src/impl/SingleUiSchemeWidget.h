#pragma once

#include "impl/UiSchemeWidgetImpl.h"

namespace ui_scheme_widget_impl {
class SingleUiSchemeSplitter;
class SingleUiSchemeStackedWidget;
}

namespace ui_scheme_widget_impl {

// The navigation pane on the left and, beside it, the stack of room widgets.
class SingleUiSchemeWidget : public UiSchemeWidgetImpl
{
    Q_OBJECT

public:
    SingleUiSchemeWidget(ViewContext *viewContext, QWidget *parent);

    UiSchemeType uiSchemeType() const override { return UiSchemeType::Single; }
    QWidget *findRoomWidget(qint64 roomId) const override;

    QWidget *navigationPane() const;
    SingleUiSchemeStackedWidget *stackedWidget() const;
    SingleUiSchemeSplitter *splitter() const { return m_splitter; }

private:
    SingleUiSchemeSplitter *m_splitter;
};

} // namespace ui_scheme_widget_impl
