#pragma once

#include <QObject>

class QWidget;

// A number on the application's icon in the task bar or dock. Linux desktops offer no
// common way to show one: the badge does nothing there.
class AppIconBadge : public QObject
{
    Q_OBJECT

public:
    AppIconBadge(QWidget *window, QObject *parent = nullptr);

    void setNumber(int number);

private:
    QObject *m_impl;
};
