/*
 * Turns the change signals of many control types into the single signal changed(), which carries
 * neither the control nor its value. The watcher does not own the controls; a connection ends when
 * either side is destroyed. Watching a control twice connects it twice, so one edit then emits
 * changed() twice. Most of these signals also fire when code sets a value, so a receiver has to
 * tell loading from editing by itself.
 */
#include "impl/ControlChangeWatcher.h"

#include "widgets/date_time/MDateEdit.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTextEdit>

namespace options_widget_impl {

ControlChangeWatcher::ControlChangeWatcher(QObject *parent)
    : QObject(parent)
{
}

void ControlChangeWatcher::watch(QWidget *control)
{
    if (!control) {
        qCritical() << "nullptr encountered";
        return;
    }
    // The first matching type wins, and a derived class is handled like its base. A group box or
    // button reports only toggling, so one that is not checkable stays silent. A list widget
    // reports changed items, such as a check mark, but not a new selection.
    if (auto *groupBox = qobject_cast<QGroupBox *>(control))
        connect(groupBox, &QGroupBox::toggled, this, &ControlChangeWatcher::changed);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        connect(button, &QAbstractButton::toggled, this, &ControlChangeWatcher::changed);
    else if (auto *lineEdit = qobject_cast<QLineEdit *>(control))
        connect(lineEdit, &QLineEdit::textChanged, this, &ControlChangeWatcher::changed);
    else if (auto *textEdit = qobject_cast<QTextEdit *>(control))
        connect(textEdit, &QTextEdit::textChanged, this, &ControlChangeWatcher::changed);
    else if (auto *spinBox = qobject_cast<QSpinBox *>(control))
        connect(spinBox, &QSpinBox::valueChanged, this, &ControlChangeWatcher::changed);
    else if (auto *mSpinBox = qobject_cast<MSpinBox *>(control))
        connect(mSpinBox, &MSpinBox::valueChanged, this, &ControlChangeWatcher::changed);
    else if (auto *comboBox = qobject_cast<QComboBox *>(control))
        connect(comboBox, &QComboBox::currentIndexChanged, this, &ControlChangeWatcher::changed);
    else if (auto *listWidget = qobject_cast<QListWidget *>(control))
        connect(listWidget, &QListWidget::itemChanged, this, &ControlChangeWatcher::changed);
    else if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        connect(slider, &QAbstractSlider::valueChanged, this, &ControlChangeWatcher::changed);
    else if (auto *dateEdit = qobject_cast<MDateEdit *>(control))
        connect(dateEdit, &MDateEdit::dateChanged, this, &ControlChangeWatcher::changed);
    else
        qCritical().noquote() << "Unhandled type: " + QString::fromUtf8(control->metaObject()->className());
}

void ControlChangeWatcher::watch(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls)
        watch(control);
}

} // namespace options_widget_impl
