#pragma once

#include <QPointer>
#include <QWidget>

class MouseClickWatcherEvent;
class QTimer;

// The in-window modal layer: covers its host, dims it, keeps pointer and key input
// from what lies beneath and shows one hosted widget, centred or at a point inside a
// margin, or maximized. Deleting the overlay deletes the hosted widget; destroying the
// hosted widget deletes the overlay on the next event-loop turn.
class OverlayWidget : public QWidget
{
    Q_OBJECT

public:
    enum MaximizePolicy {
        NeverMaximize = 0,
        MaximizeIfSizeHintTooWide = 1,
        MaximizeIfMinimumSizeHintTooWide = 2,
        AlwaysMaximize = 3,
    };

    explicit OverlayWidget(QWidget *host);
    ~OverlayWidget() override;

    // Replaces (and deletes) the hosted widget; `pos` is its top-left corner in overlay
    // coordinates, and (0, 0) centres it.
    void setHostedWidget(QWidget *widget, const QPoint &pos = QPoint());
    QWidget *hostedWidget() const { return m_hostedWidget; }

    void setMaximizePolicy(MaximizePolicy policy);
    MaximizePolicy maximizePolicy() const { return m_maximizePolicy; }
    bool isHostedWidgetMaximized() const { return m_currentlyMaximized; }

    // Logical pixels.
    void setHostedWidgetMargin(int margin);
    int hostedWidgetMargin() const { return m_hostedWidgetMargin; }

    // Shows or hides the floating close button that showNeatly adds; without one nothing.
    void setCloseButtonVisible(bool visible);
    void setCloseOnKeyInput(bool close) { m_closeOnKeyInput = close; }
    void setCloseOnClickOnDimmedArea(bool close) { m_closeOnClickOnDimmedArea = close; }

    // Shows `widget` centred in a new overlay over `host`, with a round close button.
    static OverlayWidget *showNeatly(QWidget *widget, QWidget *host);

    // The hosted widget's rectangle by the policy, margin and requested position.
    QRect hostedWidgetGeometry();

public slots:
    void onClicked(const MouseClickWatcherEvent &event);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void updateHostedWidgetGeometry();
    void updateHostedWidgetCurrentlyMaximized();
    void adjustGeometry();
    static QRect clampToSafeArea(const QRect &rect) { return rect; }

    QPointer<QWidget> m_hostedWidget;
    QPoint m_hostedPos;
    MaximizePolicy m_maximizePolicy = MaximizeIfSizeHintTooWide;
    bool m_currentlyMaximized = false;
    bool m_closeOnClickOnDimmedArea = false;
    bool m_closeOnKeyInput = true;
    int m_hostedWidgetMargin = 0;
    QPointer<QTimer> m_geometryTimer;
};
