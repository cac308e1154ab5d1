#pragma once

#include <QWidget>

class ViewContext;

// The message search box of the navigation pane.
class SearchWidget : public QWidget
{
    Q_OBJECT

public:
    static SearchWidget *createImpl(ViewContext *viewContext, QWidget *parent);
    ~SearchWidget() override;

protected:
    explicit SearchWidget(QWidget *parent);
};
