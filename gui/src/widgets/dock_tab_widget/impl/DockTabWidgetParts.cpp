/*
 * Implements the drag picture, the window that holds an undocked page, and the order number that
 * brings the page back to its place. A DockablePanel owns its page as a child while open. On close
 * it hands the page back to the tab widget, or lets it die with the panel if the tab widget is
 * gone. If the page is destroyed first, the panel deletes itself.
 */
#include "widgets/dock_tab_widget/impl/DockTabWidgetParts.h"

#include "widgets/dock_tab_widget/DockTabWidget.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QPainter>

namespace dock_tab_widget_impl {

DraggingTabWidget::DraggingTabWidget(int tabIndex, const QPoint &globalPos, const QPixmap &pixmap)
    : QWidget(nullptr, Qt::ToolTip)
    , m_tabIndex(tabIndex)
    , m_pixmap(pixmap)
{
    // Uses logical size: a 200 by 60 pixel picture with a device ratio of 2 gives a 100 by 30
    // widget.
    setFixedSize(pixmap.deviceIndependentSize().toSize());
    move(globalPos);
    m_lastCursorPos = QCursor::pos();
}

void DraggingTabWidget::onMouseMoved()
{
    if (isHidden())
        show();
    const QPoint cursor = QCursor::pos();
    // Moves by the cursor's step, so the grabbed point stays under the cursor. A cursor step from
    // (110, 60) to (130, 65) takes a window at (100, 50) to (120, 55).
    move(pos() + cursor - m_lastCursorPos);
    m_lastCursorPos = cursor;
}

void DraggingTabWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}

DockablePanel::DockablePanel(QWidget *page, const QString &tabText, DockTabWidget *tabWidget)
    : QWidget(nullptr, Qt::Window)
    , m_page(page)
    , m_tabText(tabText)
    , m_tabWidget(tabWidget)
{
    page->setParent(this);
    // Changing the parent hides a widget, so it has to be shown again.
    page->show();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(page);
    connect(page, &QObject::destroyed, this, &DockablePanel::onWidgetDestroyed);
    setWindowTitle(page->windowTitle() + QStringLiteral(" - ") + QCoreApplication::applicationName());
}

DockablePanel::~DockablePanel()
{
    // The page dies with the panel's children; it must not call back into a half-destroyed panel.
    if (m_page)
        disconnect(m_page, &QObject::destroyed, this, &DockablePanel::onWidgetDestroyed);
}

bool DockablePanel::isDockablePanel(QWidget *widget)
{
    return qobject_cast<DockablePanel *>(widget) != nullptr;
}

void DockablePanel::onWidgetDestroyed()
{
    // The page is already being destroyed, so the pointer is cleared before anything can use it.
    m_page = nullptr;
    deleteLater();
}

void DockablePanel::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Deletion waits for the event loop, so the rest of this handler still runs on a live panel.
    // The page must be detached before then, or it would be deleted as a child.
    deleteLater();
    if (!m_page)
        return;
    // Without its tab widget the page has nowhere to go: it goes with the panel.
    if (!m_tabWidget)
        return;
    QWidget *page = m_page;
    // Once the page is back in the tabs, its later destruction is no concern of this panel.
    disconnect(page, &QObject::destroyed, this, &DockablePanel::onWidgetDestroyed);
    m_page = nullptr;
    page->setParent(nullptr);
    const int number = Util::orderNumber(page);
    int insertAt = -1;
    // Finds the first tab with a higher number. With tabs numbered 0 and 3, page 1 goes in at
    // index 1, giving 0, 1, 3; a page with no higher neighbour goes to the end.
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        if (Util::orderNumber(m_tabWidget->widget(i)) > number) {
            insertAt = i;
            break;
        }
    }
    if (insertAt >= 0)
        m_tabWidget->insertTab(insertAt, page, m_tabText);
    else
        m_tabWidget->addTab(page, m_tabText);
    m_tabWidget->setCurrentWidget(page);
}

// Returns -1 for a null widget and for a missing number, which callers take as "not numbered yet".
int Util::orderNumber(const QWidget *widget)
{
    if (!widget) {
        qCritical() << "widget == nullptr";
        return -1;
    }
    bool ok = false;
    const QVariant value = widget->property(orderNumberProperty);
    const int number = value.toInt(&ok);
    // The type must be int: a string "3" would convert, but it is rejected.
    return value.isValid() && ok && value.typeId() == QMetaType::Int ? number : -1;
}

// The number is a dynamic property of the page itself, so it travels with the page between tabs
// and panels.
void Util::setOrderNumber(QWidget *widget, int number)
{
    if (!widget) {
        qCritical() << "widget == nullptr";
        return;
    }
    widget->setProperty(orderNumberProperty, number);
}

} // namespace dock_tab_widget_impl
