#pragma once

#include <QImage>
#include <QObject>
#include <QWidget>

class QTimer;

// A short, non-interactive notice: a pill of the accent colour with white text in the
// middle of a window. It stays for the given time, fades out and deletes itself.
class Toast : public QWidget
{
    Q_OBJECT

public:
    // Shows `text` on the window of `object` for `durationMs`; nothing without a window.
    static void popup(const QString &text, QObject *object, long long durationMs);

    Toast(const QString &text, long long durationMs, QWidget *window);

    int id() const { return m_id; }
    double opacity() const { return m_opacity; }
    bool isFading() const { return m_fadeTimer != nullptr; }
    const QImage &image() const { return m_image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The duration has passed: starts the 20 ms fade.
    void onTimeout();
    // One fade step; the toast deletes itself once nearly transparent.
    void decreaseOpacity();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static int nextToastId();
    QImage createToastImage(const QString &text) const;

    int m_id;
    QWidget *m_window;
    QImage m_image;
    double m_opacity = 1.0;
    QTimer *m_fadeTimer = nullptr;
};

// Lays out the toasts of one window as a centred column, oldest on top, gliding one
// pixel per 10 ms tick; at most 10 at a time. Lives while the window has toasts.
class ToastArranger : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxToasts = 10;

    static ToastArranger *instance(QWidget *window);

    explicit ToastArranger(QWidget *window);

    void arrange();
};
