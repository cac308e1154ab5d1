#pragma once

#include "prime/FlatSet.h"
#include "widgets/pile/PileWidget.h"

class ViewContext;

namespace call_wizard_impl {

// The members of a group room I can call, in rows of a few columns, with a check box each;
// the users matching the search phrase first. The selection is the room's remembered
// choice: read from the profile's preferences when built, written back when destroyed,
// ids of users who left the room included.
class CalleesPileWidget : public PileWidget
{
    Q_OBJECT

public:
    static constexpr const char *SelectedUserIdsKey = "selectedUserIds";

    CalleesPileWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    ~CalleesPileWidget() override;

    // The preferences sub-group of the room's selection.
    static QString prefsSubGroup(qint64 roomId);

    qint64 roomId() const { return m_roomId; }
    ViewContext *viewContext() const { return m_viewContext; }
    const FlatSet<qint64> &selectedUserIds() const { return m_selectedUserIds; }
    void setSelectedUserIds(const FlatSet<qint64> &userIds);
    void setAllSelected(bool selected);
    // The users of all rows.
    FlatSet<qint64> allUserIds() const;
    // The room's members but me, in display order.
    QList<qint64> calleeUserIds() const;
    const QString &searchPhrase() const { return m_searchPhrase; }
    void setSearchPhrase(const QString &phrase);
    int columnCount() const { return m_columnCount; }
    void setColumnCount(int count);

signals:
    void selectedUserIdsChanged();
    void searchPhraseChanged();

private:
    void recreateAllItems();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    FlatSet<qint64> m_selectedUserIds;
    QString m_searchPhrase;
    int m_columnCount = 1;
};

} // namespace call_wizard_impl
