#pragma once

#include "widgets/tool_widget/ToolWidget.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class OverlayWidget;
class MButton;
class MLabel;
class ToolWidgetTitleBar;

// A tool widget's case inside an overlay: a title bar above the panel and a thin border.
class ToolWidgetFrame : public QWidget
{
    Q_OBJECT

public:
    ToolWidgetFrame(ToolWidget *toolWidget, OverlayWidget *overlay);

    // Moves the tool widget into a new tool window at `screenRect` (where it is now when
    // null) and deletes the frame.
    void undock(const QRect &screenRect);
    void onUndockRequested() { undock(QRect()); }

    void setTitleBarVisible(bool visible);
    ToolWidgetTitleBar *titleBar() const { return m_titleBar; }
    // For a panel's content that may take the width it likes: the frame width at which
    // the title shows whole, when the content sits in a frame with a visible title bar;
    // 0 otherwise (a tool window's title belongs to the window manager).
    static int widthShowingWholeTitle(const QWidget *content);
    ToolWidget *toolWidget() const { return m_toolWidget; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ToolWidget> m_toolWidget;
    ToolWidgetTitleBar *m_titleBar;
};

// The caption of a framed panel with its undock and close buttons.
class ToolWidgetTitleBar : public QWidget
{
    Q_OBJECT

public:
    ToolWidgetTitleBar(QWidget *toolWidget, QWidget *parent);

    static bool isUndockable(QWidget *widget);
    static bool isClosable(QWidget *widget);

    void relayout();
    // The bar's width at which the caption needs no eliding.
    int widthShowingWholeCaption() const;

    MLabel *caption() const { return m_caption; }
    MButton *undockButton() const { return m_undockButton; }
    MButton *closeButton() const { return m_closeButton; }

signals:
    void closeRequested();
    void undockRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MLabel *m_caption;
    MButton *m_undockButton;
    MButton *m_closeButton;
};

// Watches presses and drags on a frame's title bar and undocks the panel when the
// pointer is released more than 8 dip from the press; draws the drag outline.
class ToolWidgetUndocker : public QWidget
{
public:
    ToolWidgetUndocker(ToolWidgetFrame *frame, OverlayWidget *overlay);

    const QRect &dragRect() const { return m_dragRect; }
    bool isDragThresholdReached() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ToolWidgetFrame> m_frame;
    QPointer<QWidget> m_overlay;
    QRect m_dragRect;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
};
