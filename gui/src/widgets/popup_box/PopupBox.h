#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

// The in-window popup: its content is shown on a dimmed overlay over a host window,
// wrapped in a transparent scroll area, at the cursor or centred. It deletes itself and
// its overlay when it goes away.
class PopupBox : public QWidget
{
    Q_OBJECT

public:
    explicit PopupBox(QWidget *parent);
    ~PopupBox() override;

    // Where the boxes that are open now lie on the screen, in global coordinates; windows
    // that stay on top (the notification popups) keep clear of them.
    static QList<QRect> openBoxScreenRects();

    void setCenterAligned(bool centerAligned) { m_centerAligned = centerAligned; }
    bool isCenterAligned() const { return m_centerAligned; }
    void setResizeToContents(bool resize);
    void resizeToContentsIfNeeded();

    // Over the window the box belongs to, or the active window when it has no parent.
    void popup();
    void popupIn(QWidget *host);

    // The scroll area around the box once it has popped up.
    QWidget *scrollArea() const { return m_scrollArea; }

protected:
    bool event(QEvent *event) override;

private:
    QWidget *m_scrollArea = nullptr;
    bool m_centerAligned = false;
    bool m_resizeToContents = false;
};
