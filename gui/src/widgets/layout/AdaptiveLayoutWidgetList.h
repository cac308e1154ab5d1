#pragma once

#include <QList>
#include <QWidget>

// Shows its widgets in a grid with as many columns as fit into its width, up to a maximum.
class AdaptiveLayoutWidgetList : public QWidget
{
public:
    explicit AdaptiveLayoutWidgetList(int maxColumns, QWidget *parent = nullptr);

    int maxColumns() const { return m_maxColumns; }
    const QList<QWidget *> &widgets() const { return m_widgets; }
    void addWidgets(const QList<QWidget *> &widgets);
    void updateWidgets(const QList<QWidget *> &widgets);
    void clear();
    // Columns of the current grid; 0 without one.
    int columnCount() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    int m_maxColumns;
    QList<QWidget *> m_widgets;
};
