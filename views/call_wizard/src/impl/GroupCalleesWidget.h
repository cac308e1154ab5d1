#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class AllOrNoneSelector;
class MLineEdit;
class ViewContext;

namespace call_wizard_impl {

class CalleesPileWidget;

// The chooser of whom to call in a group room: "All" and "None", a search field, and the
// members with their check boxes in as many columns as the width allows.
class GroupCalleesWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColumnWidthInDip = 200;
    static constexpr int MaxColumnCount = 10;

    GroupCalleesWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    FlatSet<qint64> selectedUserIds() const;

    AllOrNoneSelector *allOrNoneSelector() const { return m_selector; }
    MLineEdit *searchField() const { return m_searchField; }
    CalleesPileWidget *pile() const { return m_pile; }

signals:
    void calleeSelectionChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void adjustControls();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    AllOrNoneSelector *m_selector;
    MLineEdit *m_searchField;
    CalleesPileWidget *m_pile;
};

} // namespace call_wizard_impl
