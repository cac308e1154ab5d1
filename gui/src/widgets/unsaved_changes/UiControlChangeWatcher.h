/*
 * Merges the edits of different input controls into one signal. Callers pass widgets to the watch
 * functions, where the runtime type decides which connectTo overload makes the connection.
 */
#pragma once

#include <QList>
#include <QObject>

class MCheckBox;
class MDateEdit;
class MSpinBox;
class MTextField;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTextEdit;
class QWidget;

// Reports any change of a set of input controls with one signal.
class UiControlChangeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit UiControlChangeWatcher(QObject *parent = nullptr);

    void watch(QWidget *control);
    void watch(const QList<QWidget *> &controls);
    void watchDirectChildrenOnly(QWidget *widget);
    void watchChildrenRecursively(QWidget *widget);

    // These overloads are public because the file-local helper behind watch calls them from
    // outside the class. In a direct call the static type of the pointer picks the signal.
    void connectTo(QCheckBox *control);
    void connectTo(QGroupBox *control);
    void connectTo(MCheckBox *control);
    void connectTo(QLineEdit *control);
    void connectTo(QTextEdit *control);
    void connectTo(QRadioButton *control);
    void connectTo(QSpinBox *control);
    void connectTo(MSpinBox *control);
    void connectTo(QComboBox *control);
    void connectTo(QListWidget *control);
    void connectTo(QSlider *control);
    void connectTo(QAbstractButton *control);
    void connectTo(MDateEdit *control);
    void connectTo(MTextField *control);

signals:
    // Also emitted when code changes a control, and carries no hint of which control it was.
    void changed();
};
