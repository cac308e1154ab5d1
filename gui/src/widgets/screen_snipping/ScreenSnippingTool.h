#pragma once

#include "application_permissions/ApplicationPermissionStatus.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>

#include <functional>

class ScreenSnippingWidget;

// One snip over all screens: a snipping widget per screen, the mouse mirrored between
// them and the selected rectangle composed across screens. At most one runs at a time.
class ScreenSnippingTool : public QObject
{
    Q_OBJECT

public:
    // One screen's geometry and still picture.
    struct ScreenPicture
    {
        QRect geometry;
        QPixmap picture;
    };

    static bool isFeatureAvailable();
    static ApplicationPermissionStatus permissionStatus();
    static void requestPermission(QObject *context, std::function<void()> continuation);
    // As above; `noWindow` runs instead when a refusal finds no window to be explained in.
    static void requestPermission(QObject *context, std::function<void()> continuation,
                                  std::function<void()> noWindow);
    static ScreenSnippingTool *start();
    // The running tool, if any.
    static ScreenSnippingTool *instance();

    // The selection (global logical coordinates) painted from the screens' pictures;
    // parts on no screen stay black.
    static QImage composeSelection(const QRect &selection, const QList<ScreenPicture> &screens);

    ~ScreenSnippingTool() override;

    void activate();
    void finalize();
    const QList<ScreenSnippingWidget *> &snippingWidgets() const { return m_widgets; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void screenRectGrabbed(const QImage &screenShot);
    void finished();

public slots:
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    ScreenSnippingTool();

    QList<ScreenSnippingWidget *> m_widgets;
};
