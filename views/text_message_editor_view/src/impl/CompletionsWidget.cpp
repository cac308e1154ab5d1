/*
 * Keeps a scrollable column of user entries with one current entry, which the keyboard, the mouse
 * and filtering all move through setCurrentIndex. Positions count hidden entries too, and just the
 * entries that are not hidden can become current; -1 means that there is none. Code that hides or
 * removes the current entry first moves the selection with fixCurrentIndex. The list never keeps
 * the keyboard: key events go on to the editor, and the editor gets the focus when the list is
 * destroyed.
 */
#include "impl/CompletionsWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/CompletionsListWidget.h"
#include "impl/UserCompletionWidget.h"
#include "palette/MPalette.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace text_message_editor_view_impl {

CompletionsWidget::CompletionsWidget(qint64 roomId, ViewContext *viewContext, QWidget *editor, QWidget *parent)
    : MScrollArea(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_editor(editor)
    , m_listWidget(new CompletionsListWidget())
{
    auto *layout = new QVBoxLayout(m_listWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_listWidget->setAutoFillBackground(false);
    setWidget(m_listWidget);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Promises Qt that paintEvent covers the whole viewport, so Qt does not erase it first. The
    // list widget fills no background of its own and lets that painting show through.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

CompletionsWidget::~CompletionsWidget()
{
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
}

void CompletionsWidget::addUserCompletionForUser(qint64 userId)
{
    auto *entry = new UserCompletionWidget(userId, m_viewContext, m_listWidget);
    m_listWidget->layout()->addWidget(entry);
    m_entries.append(entry);
    connect(entry, &UserCompletionWidget::selected, this, &CompletionsWidget::selected);
    // Hovering selects without scrolling, since a scroll would slide another entry under the
    // resting mouse and change the selection again.
    connect(entry, &UserCompletionWidget::mouseHover, this, [this, entry](qint64 hoveredUserId) {
        const long long index = indexOfUser(hoveredUserId);
        if (isAvailable(index))
            setCurrentIndex(index, false);
        const long long own = m_entries.indexOf(entry);
        if (entry->isUnderMouse() && isAvailable(own))
            setCurrentIndex(own, false);
    });
    updateGeometry();
}

// Unknown users are ignored. Removing the current entry first moves the selection to a neighbour,
// while the positions are still the old ones.
void CompletionsWidget::removeUserCompletionForUser(qint64 userId)
{
    const long long index = indexOfUser(userId);
    if (index < 0)
        return;
    if (index == m_currentIndex) {
        m_entries.at(index)->hide();
        fixCurrentIndex();
    }
    UserCompletionWidget *entry = m_entries.takeAt(index);
    // Entries behind the removed one move up by one. With entry 1 of 0 to 3 current and removed,
    // fixCurrentIndex picks 2, and this step makes it 1, which is the same entry.
    if (m_currentIndex > index)
        --m_currentIndex;
    delete entry;
    updateGeometry();
}

void CompletionsWidget::updateUserCompletionForUser(qint64 userId)
{
    const long long index = indexOfUser(userId);
    if (index >= 0)
        m_entries.at(index)->refresh();
}

// Filters one entry in or out. Disabling the current entry passes the selection on; enabling an
// entry leaves the selection where it is.
void CompletionsWidget::setUserCompletionEnabled(qint64 userId, bool isEnabled)
{
    const long long index = indexOfUser(userId);
    if (index < 0)
        return;
    UserCompletionWidget *entry = m_entries.at(index);
    if (index == m_currentIndex && !isEnabled) {
        entry->hide();
        fixCurrentIndex();
    }
    entry->setVisible(isEnabled);
    entry->setHighlighted(index == m_currentIndex);
    updateGeometry();
}

void CompletionsWidget::setCurrentIndex(long long index, bool isScrollRequired)
{
    // An unchanged index does nothing, not even repaint the highlight or scroll; showEvent has to
    // work around this.
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_entries.at(i)->setHighlighted(i == index);
    if (index != -1 && isScrollRequired)
        scrollToCurrent();
}

// Leaves the current position for the nearest available entry after it, else the nearest one
// before it, else -1. With entries 0 and 3 available and 2 current, it picks 3; with just 0
// available, it picks 0.
void CompletionsWidget::fixCurrentIndex()
{
    for (long long i = m_currentIndex + 1; i < m_entries.size(); ++i) {
        if (isAvailable(i)) {
            setCurrentIndex(i, true);
            return;
        }
    }
    for (long long i = std::min<long long>(m_currentIndex, m_entries.size()) - 1; i >= 0; --i) {
        if (isAvailable(i)) {
            setCurrentIndex(i, true);
            return;
        }
    }
    setCurrentIndex(-1, false);
}

// Skips hidden entries and does not wrap: on the last available entry the selection stays.
void CompletionsWidget::highlightNextCompletion()
{
    for (long long i = m_currentIndex + 1; i < m_entries.size(); ++i) {
        if (isAvailable(i)) {
            setCurrentIndex(i, true);
            return;
        }
    }
}

void CompletionsWidget::highlightPrevCompletion()
{
    if (m_currentIndex < 0)
        return;
    for (long long i = std::min<long long>(m_currentIndex, m_entries.size()) - 1; i >= 0; --i) {
        if (isAvailable(i)) {
            setCurrentIndex(i, true);
            return;
        }
    }
}

qint64 CompletionsWidget::currentSelectedUserId() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_entries.size())
        return -1;
    return m_entries.at(m_currentIndex)->userId();
}

// Counts the entries that filtering has left, unlike totalCompletionsCount, which includes the
// hidden ones.
int CompletionsWidget::availableCompletionsCount() const
{
    int count = 0;
    for (long long i = 0; i < m_entries.size(); ++i)
        count += isAvailable(i) ? 1 : 0;
    return count;
}

QSize CompletionsWidget::sizeHint() const
{
    if (m_entries.isEmpty())
        return QSize(0, 0);
    const QSize content = m_listWidget->sizeHint();
    // Grows with its content up to MaxHeightInDip; beyond that the list scrolls.
    return QSize(content.width(), std::min(content.height(), DpiInfo(this).dipToLogicalY(MaxHeightInDip)));
}

void CompletionsWidget::showEvent(QShowEvent *event)
{
    MScrollArea::showEvent(event);
    for (long long i = 0; i < m_entries.size(); ++i) {
        if (isAvailable(i)) {
            // A value that no entry has gets past the early return in setCurrentIndex, so the
            // first available entry is highlighted and scrolled to even if it was already current.
            m_currentIndex = -2;
            setCurrentIndex(i, true);
            return;
        }
    }
}

void CompletionsWidget::resizeEvent(QResizeEvent *event)
{
    MScrollArea::resizeEvent(event);
    // A lower viewport could leave the current entry outside the visible part.
    scrollToCurrent();
}

void CompletionsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    // Drawn after the background, as a line one pixel high along the top edge.
    painter.fillRect(QRect(0, 0, viewport()->width(), 1), MPalette::instance(this)->separator());
}

void CompletionsWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_editor)
        QCoreApplication::sendEvent(m_editor, event);
}

void CompletionsWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (m_editor)
        QCoreApplication::sendEvent(m_editor, event);
}

// Returns the first match or -1. Adding does not check for duplicates, so a user added twice is
// found at the earlier position.
long long CompletionsWidget::indexOfUser(qint64 userId) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i)->userId() == userId)
            return i;
    }
    return -1;
}

bool CompletionsWidget::isAvailable(long long index) const
{
    // Asks for the entry's own hidden state, because isVisible would be false for every entry
    // while the list itself is not shown.
    return index >= 0 && index < m_entries.size() && !m_entries.at(index)->isHidden();
}

void CompletionsWidget::scrollToCurrent()
{
    if (m_currentIndex >= 0 && m_currentIndex < m_entries.size())
        ensureWidgetVisible(m_entries.at(m_currentIndex), 0, 0);
}

} // namespace text_message_editor_view_impl
