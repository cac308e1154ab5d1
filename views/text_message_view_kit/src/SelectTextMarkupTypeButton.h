#pragma once

#include "TextMarkupType.h"
#include "widgets/button/MButton.h"

class ViewContext;

namespace text_message_view_kit {

// The composer's choice of the markup type of a new message: the icon of the value, its name
// in the tool tip, and a menu of all values on a click.
class SelectTextMarkupTypeButton : public MButton
{
    Q_OBJECT

public:
    SelectTextMarkupTypeButton(ViewContext *viewContext, QWidget *parent);

    const TextMarkupType &textMarkupType() const { return m_textMarkupType; }

public slots:
    // An equal value changes nothing and emits nothing.
    void setTextMarkupType(const TextMarkupType &value);
    void onClicked();
    void refresh();

signals:
    void textMarkupTypeChanged(const TextMarkupType &value);

private:
    ViewContext *m_viewContext;
    TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
};

} // namespace text_message_view_kit
