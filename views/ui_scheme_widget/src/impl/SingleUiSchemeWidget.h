#pragma once

#include "UiSchemeWidget.h"

class QSplitter;

namespace ui_scheme_widget_impl {

// The navigation pane on the left and, beside it, the place of the room widget.
class SingleUiSchemeWidget : public UiSchemeWidget
{
    Q_OBJECT

public:
    SingleUiSchemeWidget(UiSchemeType type, ViewContext *viewContext, QWidget *parent);

    UiSchemeType uiSchemeType() const override { return m_type; }

    QWidget *navigationPane() const { return m_navigationPane; }
    QWidget *roomWidgetPlace() const { return m_roomWidgetPlace; }

private:
    UiSchemeType m_type;
    QSplitter *m_splitter;
    QWidget *m_navigationPane;
    QWidget *m_roomWidgetPlace;
};

} // namespace ui_scheme_widget_impl
