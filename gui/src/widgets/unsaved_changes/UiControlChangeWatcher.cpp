/*
 * Funnels the change signals of many control types into the single signal changed(). The list and
 * child-searching functions end in watch for one widget, which tries the known types in turn and
 * lets the first match choose the connectTo overload. Qt drops a connection when the control or
 * the watcher is destroyed, so there is nothing to unregister.
 */
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

#include "widgets/check/MCheckBox.h"
#include "widgets/date_time/MDateEdit.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/text_field/MTextField.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// One row per watched control type, tried in order: the first type that matches wins.
template<typename Control>
bool tryConnect(UiControlChangeWatcher *watcher, QWidget *widget)
{
    // The cast also accepts subclasses of Control, and its static type selects the connectTo
    // overload at compile time.
    auto *control = qobject_cast<Control *>(widget);
    if (!control)
        return false;
    watcher->connectTo(control);
    return true;
}

} // namespace

UiControlChangeWatcher::UiControlChangeWatcher(QObject *parent)
    : QObject(parent)
{
}

// Watching the same control twice connects it twice, and changed() is then emitted twice for one
// edit.
void UiControlChangeWatcher::watch(QWidget *control)
{
    if (!control) {
        qCritical() << "nullptr encountered";
        return;
    }
    // The || chain stops at the first match, so a call makes at most one connection. QCheckBox and
    // QRadioButton derive from QAbstractButton and must come before it.
    const bool connected = tryConnect<QCheckBox>(this, control) || tryConnect<QGroupBox>(this, control)
                           || tryConnect<MCheckBox>(this, control)
                           || tryConnect<QLineEdit>(this, control) || tryConnect<QTextEdit>(this, control)
                           || tryConnect<QRadioButton>(this, control) || tryConnect<QSpinBox>(this, control)
                           || tryConnect<MSpinBox>(this, control)
                           || tryConnect<QComboBox>(this, control) || tryConnect<QListWidget>(this, control)
                           || tryConnect<QSlider>(this, control) || tryConnect<QAbstractButton>(this, control)
                           || tryConnect<MDateEdit>(this, control)
                           || tryConnect<MTextField>(this, control);
    // An unlisted type is logged and left unwatched; the remaining widgets of a list are still
    // processed.
    if (!connected)
        qCritical().noquote() << "Unhandled type: " + QString::fromLatin1(control->metaObject()->className());
}

void UiControlChangeWatcher::watch(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls)
        watch(control);
}

void UiControlChangeWatcher::watchDirectChildrenOnly(QWidget *widget)
{
    watch(widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void UiControlChangeWatcher::watchChildrenRecursively(QWidget *widget)
{
    // Reaches every descendant, including the inner parts of composite controls such as the line
    // edit in a QSpinBox, so one edit may emit changed() more than once. Plain labels are found
    // too and end up logged as unhandled.
    watch(widget->findChildren<QWidget *>());
}

// Unlike toggled, this signal also reports a tristate box going from partially checked to checked.
void UiControlChangeWatcher::connectTo(QCheckBox *control)
{
    // Qt 6.4 has no checkStateChanged.
    connect(control, &QCheckBox::stateChanged, this, &UiControlChangeWatcher::changed);
}

// Covers the group box's own check mark, which exists when it is checkable; the controls inside
// need watching themselves.
void UiControlChangeWatcher::connectTo(QGroupBox *control)
{
    connect(control, &QGroupBox::toggled, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(MCheckBox *control)
{
    connect(control, &MCheckBox::toggled, this, &UiControlChangeWatcher::changed);
}

// Fires for setText as well as for typing, so a form filled after this call already counts as
// changed.
void UiControlChangeWatcher::connectTo(QLineEdit *control)
{
    connect(control, &QLineEdit::textChanged, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(QTextEdit *control)
{
    connect(control, &QTextEdit::textChanged, this, &UiControlChangeWatcher::changed);
}

// Emitted for switching off as well as on, so moving the choice between two watched buttons of a
// group emits changed() twice.
void UiControlChangeWatcher::connectTo(QRadioButton *control)
{
    connect(control, &QAbstractButton::toggled, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(QSpinBox *control)
{
    connect(control, &QSpinBox::valueChanged, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(MSpinBox *control)
{
    connect(control, &MSpinBox::valueChanged, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(QComboBox *control)
{
    connect(control, &QComboBox::currentIndexChanged, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(QListWidget *control)
{
    connect(control, &QListWidget::currentRowChanged, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(QSlider *control)
{
    connect(control, &QAbstractSlider::valueChanged, this, &UiControlChangeWatcher::changed);
}

// Takes the buttons that no earlier type matched. A push button that is not checkable emits no
// toggled, so clicking it does not count as a change.
void UiControlChangeWatcher::connectTo(QAbstractButton *control)
{
    connect(control, &QAbstractButton::toggled, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(MDateEdit *control)
{
    connect(control, &MDateEdit::dateChanged, this, &UiControlChangeWatcher::changed);
}

void UiControlChangeWatcher::connectTo(MTextField *control)
{
    connect(control, &MTextField::textChanged, this, &UiControlChangeWatcher::changed);
}
