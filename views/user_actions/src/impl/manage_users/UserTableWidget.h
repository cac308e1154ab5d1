#pragma once

#include <QList>
#include <QWidget>

class PileWidget;
class ViewContext;

namespace user_actions_impl {

class AsyncUserSorter;

// The users as a virtual grid: rows of as many tiles as fit at 200 dip per column (1 to
// 10), in the sorter's order. Rows are rebuilt only when the sorted list or the column
// count changes; a row's widgets exist only while it is in the viewport.
class UserTableWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColumnWidthInDip = 200;
    static constexpr int MaxColumns = 10;

    UserTableWidget(ViewContext *viewContext, QWidget *parent);

    void setSearchPhrase(const QString &searchPhrase);
    void refresh();
    void setNumberOfColumns(int numberOfColumns);
    int numberOfColumns() const { return m_numberOfColumns; }
    QList<QList<qint64>> rowsOfUserIds() const;

    PileWidget *pileWidget() const { return m_pileWidget; }
    AsyncUserSorter *sorter() const { return m_sorter; }
    // How often the rows were built, for tests and benchmarks.
    int refreshCount() const { return m_refreshCount; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ViewContext *m_viewContext;
    PileWidget *m_pileWidget;
    int m_numberOfColumns = 1;
    AsyncUserSorter *m_sorter;
    int m_refreshCount = 0;
};

} // namespace user_actions_impl
