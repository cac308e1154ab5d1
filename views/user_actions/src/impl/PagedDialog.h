#pragma once

#include "widgets/misc/CurrentPageHolder.h"

#include <QWidget>

namespace user_actions_impl {

// A dialog that shows one page at a time and carries the page's title up to its own
// window title, so that the tool window around it names what the page is about.
class PagedDialog : public QWidget
{
    Q_OBJECT

public:
    explicit PagedDialog(QWidget *parent = nullptr);

    QWidget *currentPage() const { return m_pageHolder.currentPage(); }
    void setCurrentPage(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CurrentPageHolder<QWidget> m_pageHolder;
};

} // namespace user_actions_impl
