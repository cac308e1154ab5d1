#pragma once

#include <QList>
#include <QWidget>

class MButton;
class QAction;

namespace overall_menu_maker_impl {

// A grid of icon buttons, five to a row, one per visible action; it reflows when an action
// is shown or hidden.
class MenuPaneToolBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 5;

    explicit MenuPaneToolBar(QWidget *parent);

    void addAction(QAction *action);
    void addActions(const QList<QAction *> &actions);
    void relayout();
    QList<MButton *> visibleButtons() const;
};

} // namespace overall_menu_maker_impl
