/*
 * Puts a panel into a top-level window of its own. The constructor lays out, sizes and places the
 * window; showInToolWindow then attaches the optional geometry keeper, ties the window to the
 * host's and shows it. The panel governs the lifetime: a close request is passed on to it, and its
 * destruction deletes the window.
 */
#include "widgets/tool_widget/ToolWindow.h"

#include "widgets/base/MPaletteWatcher.h"
#include "widgets/common/WindowShowHideRepeater.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/window/WidgetUiPrefsKeeper.h"
#include "widgets/window/WidgetUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

ToolWindow *ToolWindow::showInToolWindow(ToolWidget *toolWidget)
{
    auto *window = new ToolWindow(toolWidget, nullptr);
    const ToolWidgetKey &key = toolWidget->key();
    if (!key.isNull() && toolWidget->options().keepWindowPosIfOnDesktop)
        new WidgetUiPrefsKeeper(key.profileName(), windowKey(key), window);
    if (QWidget *host = toolWidget->host())
        WindowShowHideRepeater::instance(host->window())->addSlaveWindow(window);
    WidgetUtil::showRaiseActivate(window);
    return window;
}

QString ToolWindow::windowKey(const ToolWidgetKey &key)
{
    // The name "Orders" with the sub-key "[7]" gives "Orders[[7]]", since an id's own brackets are
    // kept. The profile is left out because the keeper receives it separately.
    QString result = key.toolWidgetName();
    if (!key.subKey().isEmpty())
        result += QLatin1Char('[') + key.subKey() + QLatin1Char(']');
    return result;
}

ToolWindow::ToolWindow(ToolWidget *toolWidget, QWidget *parent)
    : QWidget(parent)
    , m_toolWidget(toolWidget)
{
    // Must be read before this window is shown and becomes the active one itself. It stays null
    // when the application has no active window.
    if (QWidget *active = QApplication::activeWindow())
        m_activeWindowGeometry = active->frameGeometry();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Makes an accepted close destroy the panel, which in turn deletes this window; otherwise the
    // panel would just be hidden and leave its window behind.
    toolWidget->setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toolWidget->windowTitle());
    connect(toolWidget, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    new MPaletteWatcher(this);
    connect(toolWidget, &QObject::destroyed, this, &QObject::deleteLater);
    // The order matters: the layout supplies the size hint, adjustSize applies it, and the
    // placement needs the resulting size.
    relayout();
    adjustSize();
    moveToInitialPosition();
}

void ToolWindow::relayout()
{
    // A widget holds one layout at a time, so the old one goes first; deleting it leaves the panel
    // alive.
    delete layout();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolWidget);
    column->setSizeConstraint(QLayout::SetNoConstraint);
    m_toolWidget->show();
}

void ToolWindow::moveToInitialPosition()
{
    const QSize size = frameGeometry().size();
    const int w = size.width();
    const int h = size.height();
    QPoint corner;
    QPoint reference;
    if (!m_activeWindowGeometry.isNull()) {
        const QRect &a = m_activeWindowGeometry;
        // For an active window at left 200, 1000 wide, and a tool window 400 wide, x is 200 + 300
        // = 500.
        corner = QPoint(a.left() + (a.width() - w) / 2, a.top() + (a.height() - h) / 2);
        reference = a.center();
    } else {
        reference = QCursor::pos();
        corner = reference - QPoint(w / 2, h / 2);
    }
    QScreen *screen = QGuiApplication::screenAt(reference);
    if (!screen)
        screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) {
        const QRect g = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1: on a 1920 wide area starting at 0, a
        // 400 wide window goes no further than x = 1520. The left and top limits are applied last,
        // so an oversized window keeps its top left corner visible.
        corner.setX(std::max(std::min(corner.x(), g.right() - w + 1), g.left()));
        corner.setY(std::max(std::min(corner.y(), g.bottom() - h + 1), g.top()));
    }
    move(corner);
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    // The window stays open until the panel has decided, so a panel that refuses to close keeps
    // its window.
    event->ignore();
    if (m_toolWidget)
        m_toolWidget->close();
}

bool ToolWindow::focusNextPrevChild(bool next)
{
    QWidget *start = m_toolWidget;
    if (auto *area = qobject_cast<QScrollArea *>(start); area && area->widget())
        start = area->widget();
    if (QWidget *target = WidgetUtil::nextFocusWidget(start, nullptr, next, true))
        target->setFocus(Qt::TabFocusReason);
    // Reports Tab as handled even if no target was found, so focus stays within the panel.
    return true;
}

ToolWidget *ToolWindow::toolWidget() const
{
    return m_toolWidget;
}
