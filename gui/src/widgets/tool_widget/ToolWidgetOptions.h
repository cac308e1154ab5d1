/*
 * Collects the display switches of a panel as plain public fields with defaults. The setters
 * return the object itself, so a caller can build the options in one expression and name just
 * those that differ.
 */
#pragma once

#include "widgets/overlay_widget/OverlayWidget.h"

// How ToolWidget::popup shows a panel; setters chain.
class ToolWidgetOptions
{
public:
    ToolWidgetOptions &setTitleBarVisible(bool v) { titleBarVisible = v; return *this; }
    ToolWidgetOptions &setKeepWindowPosIfOnDesktop(bool v) { keepWindowPosIfOnDesktop = v; return *this; }
    ToolWidgetOptions &setUndockableIfOnDesktop(bool v) { undockableIfOnDesktop = v; return *this; }
    ToolWidgetOptions &setInToolWindowIfOnDesktop(bool v) { inToolWindowIfOnDesktop = v; return *this; }
    ToolWidgetOptions &setMaximizePolicy(OverlayWidget::MaximizePolicy v) { maximizePolicy = v; return *this; }
    ToolWidgetOptions &setClosableIfInOverlay(bool v) { closableIfInOverlay = v; return *this; }
    ToolWidgetOptions &setInScrollArea(bool v) { inScrollArea = v; return *this; }
    ToolWidgetOptions &setCloseOnClickOutside(bool v) { closeOnClickOutside = v; return *this; }

    bool titleBarVisible = true;
    // Read by ToolWindow::showInToolWindow, which attaches a WidgetUiPrefsKeeper to the new window
    // when this is set and the panel's key is not null.
    bool keepWindowPosIfOnDesktop = false;
    bool undockableIfOnDesktop = true;
    bool inToolWindowIfOnDesktop = false;
    OverlayWidget::MaximizePolicy maximizePolicy = OverlayWidget::MaximizeIfSizeHintTooWide;
    bool closableIfInOverlay = true;
    bool inScrollArea = true;
    bool closeOnClickOutside = false;
};
