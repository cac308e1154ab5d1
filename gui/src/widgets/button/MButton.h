/*
 * Separates what the button shows from where it comes from: own icon and text, a style that is
 * borrowed, and an action that may vanish at any time. The public slots are the targets of the
 * watcher, style, palette and action connections, and can also be called directly to force an
 * update.
 */
#pragma once

#include "svg_icon/SvgIcon.h"
#include "widgets/base/MouseClickWatcherEvent.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>

class MButtonStyleBase;
class MouseClickWatcher;

// The toolkit's push button: takes mouse input from a click watcher, draws one cached
// image from its style's answers, and can mirror and trigger a bound action (a user
// click on an MAction can be vetoed through MAction::clicked).
class MButton : public QPushButton
{
    Q_OBJECT

public:
    MButton(const SvgIcon &icon, const QString &text, QWidget *parent = nullptr);
    MButton(const QString &text, QWidget *parent = nullptr);
    MButton(const SvgIcon &icon, QWidget *parent = nullptr);
    explicit MButton(QWidget *parent = nullptr);
    MButton(QAction *action, QWidget *parent);
    ~MButton() override;

    void setIcon(const SvgIcon &icon);
    // Returns only the button's own icon, which may be null while displayedIcon() still finds one
    // on the action.
    const SvgIcon &icon() const { return m_icon; }
    void setText(const QString &text);
    void setTextVisible(bool visible);
    bool isTextVisible() const { return m_textVisible; }
    void setStyle(const MButtonStyleBase *style);
    const MButtonStyleBase *buttonStyle() const { return m_style; }
    void setClickOnPress(bool enabled);

    // Binding the action that is already bound changes nothing.
    void setAction(QAction *action, bool matchText = false);
    // Also deletes the action if this button is its parent, so pointers to it may dangle
    // afterwards.
    void removeAction();
    QAction *action() const { return m_action; }
    // Only stores the flag; the text is copied at the next matchToAction().
    void setMatchButtonTextToActionText(bool match) { m_matchText = match; }
    bool matchButtonTextToActionText() const { return m_matchText; }
    void setFocusLater();

    SvgIcon displayedIcon() const;
    QSize preferredSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    MouseClickWatcher *clickWatcher() const { return m_watcher; }
    // The cached image; drawn when missing.
    const QImage &image() const;

public slots:
    void refresh();
    void refreshCursorStyle();
    void matchToAction();
    void onActionDestroyed();
    void onClicked();
    void onMouseHoverChanged(const MouseClickWatcherEvent &event);

protected:
    // An override that skips this version loses the down state, the pressed() and released()
    // signals and the redraw.
    virtual void mouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event);

    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void init(const SvgIcon &icon, const QString &text);

    MouseClickWatcher *m_watcher = nullptr;
    // Not owned, and never null once init() has run, because setStyle(nullptr) selects the global
    // style. A custom style has to outlive the button or be replaced first.
    const MButtonStyleBase *m_style = nullptr;
    // Mutable because const size queries fill it on demand; null means it must be redrawn.
    mutable QImage m_image;
    SvgIcon m_icon;
    // Becomes null by itself when the action is destroyed elsewhere, so it is tested before each
    // use.
    QPointer<QAction> m_action;
    bool m_textVisible = true;
    bool m_matchText = false;
    bool m_clickedConnected = false;
};
