#pragma once

#include "ScreenSharingControl.h"

#include "impl/RemoteControlAccessChecker.h"

#include "ScreenSharingControlNeeds.h"

#include <QMargins>
#include <QPointer>

class RemoteInputHandler;
class ScreenSharingControlNeeds;

namespace screen_sharing_gui_impl {

class ScreenCaptureFrameActions;
class StartupWidget;
class ToolBar;

// The control window: a frameless, always-on-top, translucent frame around the shared
// desktop region with the tool bar on its top edge. Dragged by its body, resized by
// eight handles, maximizable to its screen; while a screen or window is shared only a
// floating tool bar shows. Viewers' remote-control grants are kept by the host and only
// read here; granting passes a permission check first.
class ScreenSharingControlImpl : public ScreenSharingControl
{
    Q_OBJECT

public:
    enum Sector : quint8 {
        NoSector = 0,
        Left = 1,
        Right = 2,
        Top = 4,
        Bottom = 8,
    };

    ScreenSharingControlImpl(ScreenSharingControlNeeds *needs, QWidget *parent);
    ~ScreenSharingControlImpl() override;

    bool isScreenCaptureFrameMaximized() const override;
    ScreenCaptureTarget captureTarget() const override;
    ScreenSharingPictureQuality screenSharingPictureQuality() const override;
    bool isScreenSharingEnabled() const override;
    bool isSoundSharingEnabled() const override;
    bool isInDraggingOrResizingState() const override;
    void remoteViewerInputEvent(const RemoteViewerInputEvent &event) override;

    void setScreenSharingEnabled(bool enabled) override;
    void setScreenCaptureFrameMaximized(bool maximized) override;
    void setDragAndResizeModeOnly(bool enabled) override;
    void setScreenCaptureFrameTitle(const QString &title) override;
    void setScreenSharingPictureQuality(ScreenSharingPictureQuality quality) override;
    void startCapturingTarget(const ScreenCaptureTarget &target) override;
    void setSoundSharingEnabled(bool enabled) override;

    ScreenSharingControlNeeds *needs() const { return m_needs.data(); }
    ScreenCaptureFrameActions *actions() const { return m_actions; }
    ToolBar *toolBar() const { return m_toolBar; }
    ToolBar *floatingToolBar() const { return m_floatingToolBar; }
    StartupWidget *startupWidget() const { return m_startupWidget; }
    RemoteInputHandler *remoteInputHandler() const { return m_remoteInputHandler; }
    bool isDragAndResizeModeOnly() const { return m_isDragAndResizeModeOnly; }
    bool isRemoteControlCheckPending() const { return m_isRemoteControlCheckPending; }

    QString screenCaptureFrameTitle() const { return m_screenCaptureFrameTitle; }
    QMargins screenCaptureFramePaddings() const;
    QColor frameColor() const;
    QRect geometryBoundedByScreen(const QRect &rect) const;
    // Where the floating bar of a shared screen or window goes, given where the frame's
    // own bar was: there unless a window of the program lies under it (the bar stays on
    // top of everything), else the first free spot along the edges of the screen's
    // available area, else its top centre.
    QRect floatingToolBarPlace(const QRect &wanted) const;
    // The rectangle itself when it touches a screen, else bounded to the window's screen.
    QRect keptOnSomeScreen(const QRect &rect) const;
    // The handle under a point in window coordinates, a set of Sector flags.
    quint8 detectSector(int x, int y) const;

    bool isRemoteControlEnabled() const;
    void setRemoteControlEnabledForViewer(qint64 userId, bool enabled);
    void disableRemoteControlForAllViewers();
    void showRemoteControlAccessDeniedMessage();

signals:
    void screenCaptureFrameMaximizedChanged(bool maximized);
    void screenCaptureFrameTitleChanged(const QString &title);

public slots:
    void onParentDestroyed();
    void onViewerWithRemoteControlUserIdsChanged();
    void onScreenSharingActivatedChanged(bool enabled);
    void onMaximizedChanged(bool maximized);
    void onRemoteControlAccessCheckResultReady(
        screen_sharing_gui_impl::RemoteControlAccessChecker::CheckResult result);
    void maximizeScreenCaptureFrame();
    void restoreScreenCaptureFrame();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QSize minimumFrameSize() const;
    QRect availableGeometry() const;
    void paintResizeSquares(QPainter *painter, const QColor &color) const;
    void updateMask();
    void updateCaptureRectFromFrameGeometry();
    void refreshTitles();
    void updateStartupWidgetVisibility();
    void emitDraggingOrResizingState();
    void onMouseMove(const QPoint &pos);
    void onDrag(const QPoint &globalPos);
    void onResize(const QPoint &globalPos);
    void onDpiChanged();
    ToolBar *createFloatingToolBar();
    void dropFloatingToolBar();
    void clearBackingStore();

    QPointer<QWidget> m_parentWidget;
    // The host's, or an inert one of the window's own.
    QPointer<ScreenSharingControlNeeds> m_needs;
    ScreenCaptureFrameActions *m_actions = nullptr;
    ToolBar *m_toolBar = nullptr;
    ToolBar *m_floatingToolBar = nullptr;
    StartupWidget *m_startupWidget = nullptr;
    RemoteInputHandler *m_remoteInputHandler = nullptr;
    QPointer<RemoteControlAccessChecker> m_remoteControlAccessChecker;
    ScreenCaptureTarget m_captureTarget;
    QString m_screenCaptureFrameTitle;
    QRect m_restoreCaptureRect;
    ScreenSharingPictureQuality m_screenSharingPictureQuality = ScreenSharingPictureQuality::Medium;
    qint64 m_pendingRemoteControlViewerId = 0;
    bool m_isRemoteControlCheckPending = false;
    bool m_isDragAndResizeModeOnly = false;
    quint8 m_resizeSector = NoSector;
    QPoint m_lastGlobalMousePos;
    bool m_isDragging = false;
    bool m_isResizing = false;
    // Withdrawing every grant: a grant still in the set must not resume sharing.
    bool m_isWithdrawingAll = false;
};

} // namespace screen_sharing_gui_impl
