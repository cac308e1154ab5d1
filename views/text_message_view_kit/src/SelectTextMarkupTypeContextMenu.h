#pragma once

#include "TextMarkupType.h"
#include "widgets/mmenu/MMenu.h"

namespace text_message_view_kit {

// A menu of every text markup type with its icon, the current one disabled; announces the one picked.
class SelectTextMarkupTypeContextMenu : public MMenu
{
    Q_OBJECT

public:
    SelectTextMarkupTypeContextMenu();

    void setCurrentTextMarkupType(const TextMarkupType &value);

signals:
    void textMarkupTypeSelected(const TextMarkupType &value);

public slots:
    void onActionTriggered();
};

} // namespace text_message_view_kit
