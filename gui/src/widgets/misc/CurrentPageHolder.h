#pragma once

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

// Keeps one page at a time inside a host widget. A new page replaces the old one, which is
// hidden at once and deleted on the next event-loop turn, so that the old page's own slot
// may make the switch. The page fills the host alone, without margins.
template<typename Page>
class CurrentPageHolder
{
public:
    explicit CurrentPageHolder(QWidget *host) : m_host(host) {}

    Page *currentPage() const { return m_currentPage.data(); }

    // A null page leaves the host empty, without layout.
    void setCurrentPage(Page *page)
    {
        if (m_currentPage) {
            m_currentPage->hide();
            m_currentPage->deleteLater();
        }
        m_currentPage = page;
        delete m_host->layout();
        if (!page)
            return;
        page->setParent(m_host);
        auto *layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(page);
        page->show();
    }

private:
    QWidget *m_host;
    QPointer<Page> m_currentPage;
};
