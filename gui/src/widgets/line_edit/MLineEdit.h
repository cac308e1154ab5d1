#pragma once

#include <QLineEdit>

// The bare single-line editor: emoji-capable font, no capitalising, prediction or
// remembering by on-screen keyboards.
class MLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MLineEdit(QWidget *parent = nullptr);

    // The text-edit font followed by the emoji font's families.
    static QFont editorFont();
};
