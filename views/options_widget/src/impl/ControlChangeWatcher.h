#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace options_widget_impl {

// Connects the value-change signal of each watched control, by its type, to changed().
// A control of an unknown type is logged with "Unhandled type: " and a null one with
// "nullptr encountered"; neither is watched.
class ControlChangeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ControlChangeWatcher(QObject *parent);

    void watch(QWidget *control);
    void watch(const QList<QWidget *> &controls);

signals:
    void changed();
};

} // namespace options_widget_impl
