#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QString>

class QMenu;
class QWidget;

// Plain Qt stand-ins for the program's own widget toolkit (MGroupBox, MCheckBox,
// MSpinBox, MButton, MLabel, MMenu with PopupBox, Toast). The logger's widgets reach
// the toolkit only through these names, so moving them onto it changes this file and
// the two functions below.
namespace logger_widgets_impl {

using GroupBox = QGroupBox;
using CheckBox = QCheckBox;
using SpinBox = QSpinBox;
using Button = QPushButton;
using Label = QLabel;

// Shows the menu at the pointer; it deletes itself once closed.
void popupMenu(QMenu *menu);
// A short notice over the widget's window for `msecs` milliseconds.
void toast(const QString &text, QWidget *widget, int msecs);
// Lengths in device-independent pixels to logical pixels of the widget's screen.
int dip(const QWidget *widget, qreal length);

} // namespace logger_widgets_impl
