#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "widgets/tool_widget/ToolWidget.h"

class ToolWidgetKey;

// The top-level window of a tool widget: takes the panel's title, opens centred over
// the window that was active, stays on the screen's available area and hides and
// reappears with the main window of the panel's host. Closing it closes the panel.
class ToolWindow : public QWidget
{
    Q_OBJECT

public:
    static ToolWindow *showInToolWindow(ToolWidget *toolWidget);
    // The settings key of a panel's window geometry: name, then "[" sub-key "]".
    static QString windowKey(const ToolWidgetKey &key);

    ToolWindow(ToolWidget *toolWidget, QWidget *parent);

    ToolWidget *toolWidget() const;
    void moveToInitialPosition();
    void relayout();

    bool hasHeightForWidth() const override { return false; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPointer<ToolWidget> m_toolWidget;
    QRect m_activeWindowGeometry;
};
