#pragma once

#include "FindUserWidget.h"

#include <QList>

class MLineEdit;
class ViewContext;
class QVBoxLayout;

namespace find_user_widget_impl {

class FoundUserRow;

// Lists the users that the profile knows whose display or user name holds the phrase
// (every known user for an empty phrase), the profile's own user left out.
class FindUserWidgetImpl : public FindUserWidget
{
    Q_OBJECT

public:
    FindUserWidgetImpl(ViewContext *viewContext, QWidget *parent);

    MLineEdit *searchField() const { return m_searchField; }
    QList<FoundUserRow *> rows() const { return m_rows; }

private:
    void setSearchPhrase(const QString &phrase);

    ViewContext *m_viewContext;
    MLineEdit *m_searchField;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QList<FoundUserRow *> m_rows;
};

} // namespace find_user_widget_impl
