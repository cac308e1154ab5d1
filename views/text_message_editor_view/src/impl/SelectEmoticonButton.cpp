/*
 * Ties the button's checked state to the life of a popup: checking creates and shows it,
 * unchecking closes it. A click goes from onButtonClicked through setChecked to checkStateSet,
 * which does the work, so a setChecked from code has the same effect. When the popup goes away by
 * itself, its destroyed signal unchecks the button. While the popup is up, an application-wide
 * event filter keeps it next to the button, and a timer started at its hiding tells a press that
 * dismissed it from a fresh one.
 */
#include "impl/SelectEmoticonButton.h"

#include "EmoticonsWidget.h"
#include "TextMessageEditor.h"
#include "impl/Msg.h"
#include "impl/PopupWindowTouchEventsHandler.h"
#include "impl/Resources.h"
#include "impl/TextMessageEditorViewImpl.h"
#include "widgets/base/MouseClickWatcherEvent.h"
#include "widgets/button/MButtonStyle.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace text_message_editor_view_impl {

namespace {

// A press this soon after the popup was hidden is the press that hid it.
constexpr qint64 clickSuppressionMs = 9;

} // namespace

SelectEmoticonButton::SelectEmoticonButton(TextMessageEditorViewImpl *composer, QWidget *parent)
    : MButton(Resources::global().m_emoticonsButtonIcon, parent), m_composer(composer)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setStyle(MButtonStyleRound::global());
    setToolTip(Msg::emoticons());
    // Started here because elapsed has no defined value on a timer that was never started.
    m_hiddenTimer.start();
    connect(this, &QAbstractButton::clicked, this, &SelectEmoticonButton::onButtonClicked);
}

SelectEmoticonButton::~SelectEmoticonButton()
{
    deleteEmoticonsWidget();
}

EmoticonsWidget *SelectEmoticonButton::emoticonsWidget() const
{
    return static_cast<EmoticonsWidget *>(m_emoticonsWidget.data());
}

void SelectEmoticonButton::onButtonClicked()
{
    // The press behind this click already closed the popup; toggling now would open it again.
    if (m_isClickSuppressed) {
        m_isClickSuppressed = false;
        return;
    }
    setChecked(!isChecked());
}

void SelectEmoticonButton::onEmoticonsWidgetDestroyed()
{
    setChecked(false);
}

void SelectEmoticonButton::checkStateSet()
{
    MButton::checkStateSet();
    if (isChecked())
        createEmoticonsWidget();
    else
        deleteEmoticonsWidget();
}

// The base version toggles a checkable button on a click; together with the toggle in
// onButtonClicked the state would end where it began.
void SelectEmoticonButton::nextCheckState()
{
}

void SelectEmoticonButton::mouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event)
{
    if (event.isLeftMouseButtonPressed() && m_hiddenTimer.elapsed() <= clickSuppressionMs)
        m_isClickSuppressed = true;
    MButton::mouseLeftButtonPressedChanged(event);
    // A release outside the button brings no click to use up the flag, so it is cleared here, or
    // the next real click would be lost.
    if (!event.isLeftMouseButtonPressed() && !rect().contains(event.mouseLocalPosition))
        m_isClickSuppressed = false;
}

void SelectEmoticonButton::createEmoticonsWidget()
{
    if (!m_emoticonsWidget) {
        EmoticonsWidget *popup = EmoticonsWidget::createInstance(this);
        m_emoticonsWidget = popup;
        // Comes before the touch handler is made: Qt::Popup turns the widget into its own window,
        // and the handler filters whatever window() returns.
        m_emoticonsWidget->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        m_emoticonsWidget->setAttribute(Qt::WA_DeleteOnClose);
        m_emoticonsWidget->setAttribute(Qt::WA_NoMousePropagation);
        m_emoticonsWidget->setFocusPolicy(Qt::NoFocus);
        m_emoticonsWidget->installEventFilter(this);
        connect(popup, &EmoticonsWidget::emoticonSelected, m_composer->editor(),
                &TextMessageEditor::insertEmoticon);
        connect(m_emoticonsWidget, &QObject::destroyed, this, &SelectEmoticonButton::onEmoticonsWidgetDestroyed,
                Qt::QueuedConnection);
        qApp->installEventFilter(this);
        new PopupWindowTouchEventsHandler(m_emoticonsWidget);
    }
    adjustEmoticonsWidgetGeo();
    m_emoticonsWidget->show();
    m_emoticonsWidget->raise();
}

void SelectEmoticonButton::deleteEmoticonsWidget()
{
    qApp->removeEventFilter(this);
    if (!m_emoticonsWidget)
        return;
    m_emoticonsWidget->removeEventFilter(this);
    // Cut before the close, so the popup's later destruction does not uncheck a button that has
    // been checked again.
    disconnect(m_emoticonsWidget, nullptr, this, nullptr);
    m_emoticonsWidget->close();
    m_emoticonsWidget = nullptr;
}

// The right edges line up and the popup's bottom meets the button's top; then the screen's left
// and top edges win. On a 1920 by 1080 screen at 0,0, a 32 pixel wide button at 700,500 puts a 300
// by 200 popup at 432,300; for a button at 100,150 the raw result -168,-50 becomes 0,0.
// QRect::right is left plus width minus one, hence the + 1.
QRect SelectEmoticonButton::popupGeometry(const QPoint &buttonTopLeft, const QSize &buttonSize,
                                          const QSize &popupSize, const QRect &screenGeometry)
{
    const int x = std::max(screenGeometry.left(),
                           std::min(screenGeometry.right() + 1, buttonTopLeft.x() + buttonSize.width())
                               - popupSize.width());
    const int y = std::max(screenGeometry.top(),
                           std::min(screenGeometry.bottom() + 1, buttonTopLeft.y()) - popupSize.height());
    return QRect(x, y, popupSize.width(), popupSize.height());
}

void SelectEmoticonButton::adjustEmoticonsWidgetGeo()
{
    if (!m_emoticonsWidget)
        return;
    const QScreen *screen = this->screen();
    const QRect screenGeometry = screen ? screen->geometry() : QRect();
    m_emoticonsWidget->setGeometry(
        popupGeometry(mapToGlobal(QPoint(0, 0)), size(), m_emoticonsWidget->sizeHint(), screenGeometry));
}

bool SelectEmoticonButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_emoticonsWidget.data() && event->type() == QEvent::Hide) {
        qApp->removeEventFilter(this);
        m_hiddenTimer.start();
        return false;
    }
    if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
        return false;
    if (watched == this) {
        adjustEmoticonsWidgetGeo();
        return false;
    }
    // Move events of the button are relative to its parent, so a moved ancestor or window shifts
    // it on the screen without an event of its own.
    if (auto *widget = qobject_cast<QWidget *>(watched)) {
        if (widget != m_emoticonsWidget.data() && widget->isAncestorOf(this))
            adjustEmoticonsWidgetGeo();
    } else if (auto *qwindow = qobject_cast<QWindow *>(watched)) {
        if (window()->windowHandle() == qwindow)
            adjustEmoticonsWidgetGeo();
    }
    return false;
}

} // namespace text_message_editor_view_impl
