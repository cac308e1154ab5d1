/*
 * Follows the title of whichever page is current by moving one event filter from page to page.
 */
#include "impl/PagedDialog.h"

#include <QEvent>

namespace user_actions_impl {

PagedDialog::PagedDialog(QWidget *parent) : QWidget(parent), m_pageHolder(this)
{
}

void PagedDialog::setCurrentPage(QWidget *page)
{
    // The old page must be fetched before the holder switches; if it lives on, its events no
    // longer come here.
    if (QWidget *old = m_pageHolder.currentPage())
        old->removeEventFilter(this);
    m_pageHolder.setCurrentPage(page);
    // A null page leaves the dialog without a filter and with its last title.
    if (!page)
        return;
    page->installEventFilter(this);
    // A page without a title does not blank the title already shown.
    if (!page->windowTitle().isEmpty())
        setWindowTitle(page->windowTitle());
}

bool PagedDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The event comes after the page's title has changed, so windowTitle() already gives the new
    // one.
    if (event->type() == QEvent::WindowTitleChange && watched == m_pageHolder.currentPage())
        setWindowTitle(m_pageHolder.currentPage()->windowTitle());
    return QWidget::eventFilter(watched, event);
}

} // namespace user_actions_impl
