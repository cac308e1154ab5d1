#pragma once

#include <QWidget>

class MButton;
class MLineEdit;
class ViewContext;

namespace user_actions_impl {

// Import and create as icon buttons bound to their actions, and the search field.
class ManageUsersToolBar : public QWidget
{
    Q_OBJECT

public:
    ManageUsersToolBar(ViewContext *viewContext, QWidget *parent);

    MButton *importButton() const { return m_importButton; }
    MButton *createButton() const { return m_createButton; }
    MLineEdit *searchField() const { return m_searchField; }

signals:
    void searchPhraseChanged(const QString &searchPhrase);

private:
    ViewContext *m_viewContext;
    MButton *m_importButton;
    MButton *m_createButton;
    MLineEdit *m_searchField;
};

} // namespace user_actions_impl
