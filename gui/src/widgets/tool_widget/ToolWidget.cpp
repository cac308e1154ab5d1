/*
 * Opens panels and keeps at most one open for a non-null key. The static popup() returns the panel
 * that find() yields or wraps the factory's widget, optionally in a scroll area, and shows it in
 * an overlay or a tool window. Closing runs the other way: the close request goes to the inner
 * widget, whose deletion removes the scroll area and then the panel through their destroyed
 * signals.
 */
#include "widgets/tool_widget/ToolWidget.h"

#include "widgets/common/MScrollArea.h"
#include "widgets/tool_widget/ToolWidgetFrame.h"
#include "widgets/tool_widget/ToolWindow.h"
#include "widgets/window/WidgetUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

ToolWidget *ToolWidget::popup(const std::function<QWidget *()> &factory, QWidget *parent, const ToolWidgetKey &key,
                              const ToolWidgetOptions &options)
{
    if (ToolWidget *existing = find(key)) {
        // The factory and the options passed in are not used here; the open panel keeps those it
        // was created with.
        WidgetUtil::showRaiseActivate(existing->window());
        existing->setFocus(Qt::PopupFocusReason);
        return existing;
    }
    QWidget *widget = factory();
    // Closing must destroy the widget, as the panel's removal hangs on its destroyed signal.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    QWidget *content = widget;
    if (options.inScrollArea) {
        auto *area = new MScrollArea(widget, parent);
        area->setFocusProxy(widget);
        connect(widget, &QObject::destroyed, area, &QObject::deleteLater);
        content = area;
    }
    auto *tool = new ToolWidget(content, parent, key, options);
    tool->popup();
    return tool;
}

ToolWidget *ToolWidget::find(const ToolWidgetKey &key)
{
    // Panels with a null key are never found, so any number of them can be open together.
    if (key.isNull())
        return nullptr;
    const auto widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        // One whose dialog is gone only waits for its deletion: it is not open any more.
        auto *tool = qobject_cast<ToolWidget *>(widget);
        if (tool && tool->m_key == key && tool->dialogWidget())
            return tool;
    }
    return nullptr;
}

ToolWidget::ToolWidget(QWidget *content, QWidget *parent, const ToolWidgetKey &key, const ToolWidgetOptions &options)
    : QWidget(parent)
    , m_content(content)
    , m_host(parent)
    , m_key(key)
    , m_options(options)
{
    content->setParent(this);
    connect(content, &QObject::destroyed, this, &QObject::deleteLater);
    connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    setWindowTitle(content->windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setFocusProxy(content);

    // Remembers who had the focus before the panel takes it, to give it back at the end. A focus
    // inside the content would disappear with it, so the parent is used instead.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == content || content->isAncestorOf(focus))
        focus = parent;
    if (focus) {
        QPointer<QWidget> target = focus;
        // Queued, so the focus moves after the destructor has finished. If the target is destroyed
        // first, the call is dropped.
        connect(this, &QObject::destroyed, focus, [target] {
            if (target)
                target->setFocus();
        }, Qt::QueuedConnection);
    }
}

QWidget *ToolWidget::dialogWidget() const
{
    if (!m_content)
        return nullptr;
    if (auto *area = qobject_cast<MScrollArea *>(m_content))
        return area->widget();
    return m_content;
}

void ToolWidget::popup()
{
    // An overlay needs a host to cover; without one the panel gets a tool window whatever the
    // option says.
    if (m_host && !m_options.inToolWindowIfOnDesktop) {
        auto *overlay = new OverlayWidget(m_host);
        auto *frame = new ToolWidgetFrame(this, overlay);
        frame->setTitleBarVisible(m_options.titleBarVisible);
        overlay->setHostedWidget(frame, QPoint());
        overlay->setMaximizePolicy(m_options.maximizePolicy);
        overlay->setCloseButtonVisible(m_options.closableIfInOverlay);
        overlay->setCloseOnKeyInput(m_options.closableIfInOverlay);
        overlay->setCloseOnClickOnDimmedArea(m_options.closeOnClickOutside);
    } else {
        ToolWindow::showInToolWindow(this);
    }
    setFocus(Qt::PopupFocusReason);
}

QSize ToolWidget::sizeHint() const
{
    return m_content ? m_content->sizeHint() : QWidget::sizeHint();
}

QSize ToolWidget::minimumSizeHint() const
{
    return m_content ? m_content->minimumSizeHint() : QWidget::minimumSizeHint();
}

void ToolWidget::closeEvent(QCloseEvent *event)
{
    if (!m_content) {
        QWidget::closeEvent(event);
        return;
    }
    // The panel doesn't close itself but asks the inner widget. If that refuses, everything stays
    // open; if it accepts, its deletion takes the panel along.
    event->ignore();
    if (QWidget *dialog = dialogWidget())
        dialog->close();
}
