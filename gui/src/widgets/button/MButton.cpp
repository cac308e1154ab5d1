/*
 * Draws a push button from one cached image and keeps it in step with an optional action. The
 * watcher reports a click, click() emits clicked(), and onClicked() triggers the action; changes
 * to the action come back through matchToAction(). Whatever alters the look ends in refresh(),
 * which drops the image, and the next size query or paint draws it again through image().
 */
#include "widgets/button/MButton.h"

#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/button/impl/MButtonDrawer.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

MButton::MButton(const SvgIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(parent)
{
    init(icon, text);
}

MButton::MButton(const QString &text, QWidget *parent)
    : MButton(SvgIcon(), text, parent)
{
}

MButton::MButton(const SvgIcon &icon, QWidget *parent)
    : MButton(icon, QString(), parent)
{
}

MButton::MButton(QWidget *parent)
    : MButton(SvgIcon(), QString(), parent)
{
}

MButton::MButton(QAction *action, QWidget *parent)
    : MButton(SvgIcon(), QString(), parent)
{
    setAction(action, false);
}

MButton::~MButton()
{
    // Deletes an owned action while this object is still a complete MButton, so the slot connected
    // to destroyed() can run; an action with another parent is left to its owner.
    if (m_action && m_action->parent() == this)
        delete m_action.data();
}

void MButton::init(const SvgIcon &icon, const QString &text)
{
    m_watcher = new MouseClickWatcher(this);
    m_style = MButtonStyleBase::global();
    m_icon = icon;
    QAbstractButton::setText(text);
    // The size hint is the upper limit for the width and the exact height, so layouts do not
    // normally stretch the cached image.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(m_watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { click(); });
    connect(m_watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, &MButton::onMouseHoverChanged);
    connect(m_watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this,
            [this](const MouseClickWatcherEvent &event) { mouseLeftButtonPressedChanged(event); });
    connect(MPalette::instance(this), &MPalette::changed, this, &MButton::refresh);
    connect(m_style, &MButtonStyleBase::changed, this, &MButton::refresh);
    connect(this, &QAbstractButton::toggled, this, &MButton::refresh);
    // Needs both the watcher and the style, so it comes after they are set.
    refreshCursorStyle();
}

void MButton::setIcon(const SvgIcon &icon)
{
    m_icon = icon;
    refresh();
}

void MButton::setText(const QString &text)
{
    QAbstractButton::setText(text);
    refresh();
}

void MButton::setTextVisible(bool visible)
{
    if (m_textVisible == visible)
        return;
    m_textVisible = visible;
    refresh();
}

void MButton::setStyle(const MButtonStyleBase *style)
{
    // Dropping the old connection first keeps the former style from refreshing this button, and
    // avoids a double connection when the same style is set again.
    if (m_style)
        disconnect(m_style, &MButtonStyleBase::changed, this, &MButton::refresh);
    m_style = style ? style : MButtonStyleBase::global();
    connect(m_style, &MButtonStyleBase::changed, this, &MButton::refresh);
    refreshCursorStyle();
    refresh();
}

void MButton::setClickOnPress(bool enabled)
{
    m_watcher->setLeftMouseButtonClickOnPressEnabled(enabled);
}

void MButton::setAction(QAction *action, bool matchText)
{
    // Rebinding the same action must not go through removeAction(), which would delete it if the
    // button is its parent. The new matchText is still adopted and the button synchronised.
    if (action && action == m_action) {
        m_matchText = matchText;
        matchToAction();
        return;
    }
    removeAction();
    if (!action)
        return;
    m_action = action;
    action->installEventFilter(this);
    m_matchText = matchText;
    connect(action, &QObject::destroyed, this, &MButton::onActionDestroyed);
    connect(action, &QAction::changed, this, &MButton::matchToAction);
    connect(action, &QAction::toggled, this, &QAbstractButton::setChecked);
    // This connection goes from the button to itself, so removeAction() does not undo it. Without
    // the flag, binding a second action would connect it again and one click would trigger the
    // action twice.
    if (!m_clickedConnected) {
        connect(this, &QAbstractButton::clicked, this, &MButton::onClicked);
        m_clickedConnected = true;
    }
    matchToAction();
}

void MButton::removeAction()
{
    if (!m_action)
        return;
    QAction *action = m_action;
    // Connections go before the delete, so destroying an owned action does not call back into this
    // button; m_action is also cleared first, so nothing reaches it during the delete.
    disconnect(action, nullptr, this, nullptr);
    disconnect(this, nullptr, action, nullptr);
    action->removeEventFilter(this);
    m_action = nullptr;
    if (action->parent() == this)
        delete action;
    m_matchText = false;
    refresh();
}

void MButton::setFocusLater()
{
    // A zero timer fires once control is back in the event loop, and the context object cancels it
    // if the button is destroyed before then.
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

SvgIcon MButton::displayedIcon() const
{
    if (!m_icon.isNull())
        return m_icon;
    return MAction::svgIcon(m_action);
}

const QImage &MButton::image() const
{
    if (m_image.isNull())
        m_image = mbutton_impl::MButtonDrawer(this).createReadyToPaintImage();
    return m_image;
}

QSize MButton::preferredSize() const
{
    // The drawn image decides the size, so asking for a size hint may trigger a drawing. An image
    // 120 pixels wide at ratio 1.5 gives 80 logical pixels.
    const QImage &img = image();
    const double ratio = img.devicePixelRatio();
    return QSize(static_cast<int>(std::round(img.width() / ratio)), static_cast<int>(std::round(img.height() / ratio)));
}

QSize MButton::sizeHint() const
{
    return preferredSize();
}

QSize MButton::minimumSizeHint() const
{
    return preferredSize();
}

void MButton::refresh()
{
    m_image = QImage();
    // New text, icon or style can change the image size, and with it the size hint.
    updateGeometry();
    update();
}

void MButton::refreshCursorStyle()
{
    // A style without a border gets the hand cursor as its cue that it can be clicked; the base
    // style's border of 2/3 gives the arrow.
    m_watcher->setMouseOverTargetCursor(m_style->borderWidthInDip() == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MButton::matchToAction()
{
    if (!m_action) {
        qCritical("m_action == nullptr");
        return;
    }
    setEnabled(m_action->isEnabled());
    // A parentless button is not opened as a window just because its action is visible.
    if (!m_action->isVisible())
        setVisible(false);
    else if (!isWindow() || isVisible())
        setVisible(true);
    // Must come before setChecked(), which Qt ignores on a button that is not checkable.
    setCheckable(m_action->isCheckable());
    setChecked(m_action->isChecked());
    setToolTip(m_action->toolTip());
    if (m_matchText)
        QAbstractButton::setText(m_action->text());
    refresh();
}

void MButton::onActionDestroyed()
{
    // The QPointer has already cleared itself here, so only the text flag and the stale image
    // remain to be reset.
    m_matchText = false;
    refresh();
}

void MButton::onClicked()
{
    if (!m_action)
        return;
    if (auto *action = qobject_cast<MAction *>(m_action.data())) {
        // A receiver may veto the click, and may also delete or unbind the action, hence the
        // repeated checks of m_action. Qt has already toggled a checkable button by now, so a veto
        // copies the action's state back: an unchecked action unchecks the button again.
        bool cancel = false;
        emit action->clicked(&cancel);
        if (cancel) {
            if (m_action)
                setChecked(m_action->isChecked());
            return;
        }
    }
    if (m_action)
        m_action->activate(QAction::Trigger);
}

void MButton::onMouseHoverChanged(const MouseClickWatcherEvent &event)
{
    // The styles read this attribute to choose their hover colours, so it must be set before the
    // refresh.
    setAttribute(Qt::WA_UnderMouse, event.isMouseOverTarget);
    refresh();
}

void MButton::mouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event)
{
    const bool down = event.isLeftMouseButtonPressed();
    // setDown() emits no signals, so pressed() and released() are emitted by hand.
    setDown(down);
    if (down)
        emit pressed();
    else
        emit released();
    refresh();
}

void MButton::paintEvent(QPaintEvent *)
{
    const QImage &img = image();
    QPainter painter(this);
    const double ratio = img.devicePixelRatio();
    const QSize logical(static_cast<int>(std::round(img.width() / ratio)),
                        static_cast<int>(std::round(img.height() / ratio)));
    // Tolerates one logical pixel of rounding to avoid blurring the image by resampling. An 80
    // wide image is drawn as it is on an 81 wide button, but is stretched on a 100 wide one.
    if (std::abs(logical.width() - width()) <= 1 && std::abs(logical.height() - height()) <= 1) {
        painter.drawImage(QPoint(0, 0), img);
        return;
    }
    const double widgetRatio = devicePixelRatioF();
    QImage scaled = img.scaled(QSize(static_cast<int>(std::round(width() * widgetRatio)),
                                     static_cast<int>(std::round(height() * widgetRatio))),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(widgetRatio);
    painter.drawImage(QPoint(0, 0), scaled);
}

bool MButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

bool MButton::event(QEvent *event)
{
    // By default a widget handles a double click as another press, so it is swallowed here.
    if (event->type() == QEvent::MouseButtonDblClick) {
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

void MButton::keyPressEvent(QKeyEvent *event)
{
    QPushButton::keyPressEvent(event);
    // Modifiers must match exactly: Shift+Return does not click, and Enter counts only from the
    // keypad.
    if ((event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier))
        click();
}

void MButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    refresh();
}

void MButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    refresh();
}

void MButton::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    refresh();
}

void MButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    if (m_action) {
        // Lifts the block set by hideEvent(), then catches up with changes made meanwhile.
        m_action->blockSignals(false);
        matchToAction();
    }
}

void MButton::hideEvent(QHideEvent *event)
{
    QPushButton::hideEvent(event);
    // Only an owned action is silenced; one with another parent may have other listeners that
    // still need its signals.
    if (m_action && m_action->parent() == this)
        m_action->blockSignals(true);
}

bool MButton::eventFilter(QObject *watched, QEvent *event)
{
    // Blocking signals does not block events, so an owned action that becomes visible again can
    // still bring back its hidden button through this path.
    if (watched == m_action && event->type() == QEvent::ActionChanged)
        matchToAction();
    return QPushButton::eventFilter(watched, event);
}
