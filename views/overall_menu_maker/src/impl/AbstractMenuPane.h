#pragma once

#include <QWidget>

namespace overall_menu_maker_impl {

// A menu pane's sizing: its picture is a square at least 140 dip wide and as wide as the
// widest of its widgets.
class AbstractMenuPane : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractMenuPane(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace overall_menu_maker_impl
