#pragma once

#include <QPoint>
#include <QWidget>

class MLabel;

namespace screen_sharing_gui_impl {

class ScreenSharingControlImpl;
class ToolBarButton;
class ToolBarButtonStyle;

// The control window's tool bar: a title telling what is captured and the action
// buttons, in the frame colour. Embedded along the top of the frame, or floating as a
// window of its own while the frame is maximized or a screen or window is shared.
class ToolBar : public QWidget
{
    Q_OBJECT

public:
    ToolBar(ScreenSharingControlImpl *control, bool isFloating, QWidget *parent);

    bool isFloating() const { return m_isFloating; }
    MLabel *titleLabel() const { return m_titleLabel; }
    ToolBarButton *screenSharingButton() const { return m_screenSharingButton; }
    ToolBarButton *remoteControlButton() const { return m_remoteControlButton; }
    ToolBarButton *pictureQualityButton() const { return m_pictureQualityButton; }
    ToolBarButton *maximizeRestoreButton() const { return m_maximizeRestoreButton; }
    ToolBarButton *closeButton() const { return m_closeButton; }
    QString titleText() const;

public slots:
    void refreshTitleText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void adjustSizeConstraints();
    void layoutControls();
    QString screenViewerUserDisplayName(qint64 userId) const;

    ScreenSharingControlImpl *m_control;
    bool m_isFloating;
    MLabel *m_titleLabel;
    ToolBarButtonStyle *m_style;
    ToolBarButton *m_screenSharingButton;
    ToolBarButton *m_remoteControlButton;
    ToolBarButton *m_pictureQualityButton;
    ToolBarButton *m_maximizeRestoreButton;
    ToolBarButton *m_closeButton;
    QPoint m_lastGlobalMousePos;
};

} // namespace screen_sharing_gui_impl
