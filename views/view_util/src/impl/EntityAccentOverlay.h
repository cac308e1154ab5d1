#pragma once

#include <QWidget>

// The dotted accent rectangle over the whole of its parent, following its size.
class EntityAccentOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit EntityAccentOverlay(QWidget *accentedWidget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
