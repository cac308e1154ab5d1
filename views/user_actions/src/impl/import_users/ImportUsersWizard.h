#pragma once

#include "widgets/misc/CurrentPageHolder.h"

#include <QWidget>

class ViewContext;

namespace user_actions_impl {

// Imports users from a JSON file: the start page reads the file, the sending page sends
// its users in one request. It remembers the path while it lives.
class ImportUsersWizard : public QWidget
{
    Q_OBJECT

public:
    ImportUsersWizard(ViewContext *viewContext, QWidget *parent);

    static void popup(ViewContext *viewContext);

    ViewContext *viewContext() const { return m_viewContext; }
    const QString &filePath() const { return m_filePath; }
    void setFilePath(const QString &filePath) { m_filePath = filePath; }
    void setCurrentPage(QWidget *page) { m_pageHolder.setCurrentPage(page); }
    QWidget *currentPage() const { return m_pageHolder.currentPage(); }

private:
    ViewContext *m_viewContext;
    QString m_filePath;
    CurrentPageHolder<QWidget> m_pageHolder;
};

} // namespace user_actions_impl
