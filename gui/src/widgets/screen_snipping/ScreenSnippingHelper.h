#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

class QWidget;

// One snip on behalf of a caller: hides the caller's window, runs the snipping tool,
// hands the image over as screenshotReady and shows the window again.
class ScreenSnippingHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int hideDelayMs = 500;
    static constexpr int showDelayMs = 100;

    ScreenSnippingHelper(QWidget *widget, QObject *parent);

signals:
    void screenshotReady(const QImage &screenshot);

private slots:
    void prepareScreenSnipping();
    void startScreenSnipping();
    void finishScreenSnipping();

private:
    QPointer<QWidget> m_widget;
};
