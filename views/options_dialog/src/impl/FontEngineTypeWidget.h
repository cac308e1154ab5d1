#pragma once

#include "config_sections/FontEngineType.h"

#include <QWidget>

class MCheckBox;

namespace options_dialog_impl {

// The font engine as three radio buttons; "CoreText" is never shown on this platform.
class FontEngineTypeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FontEngineTypeWidget(QWidget *parent);

    // Unknown while no button is checked.
    FontEngineType fontEngineType() const;
    // Unknown changes nothing.
    void setFontEngineType(const FontEngineType &type);

    MCheckBox *freeTypeButton() const { return m_freeType; }
    MCheckBox *direct2DButton() const { return m_direct2D; }
    MCheckBox *coreTextButton() const { return m_coreText; }

signals:
    // Once per toggled button: twice when the choice moves from one to another.
    void fontEngineTypeChanged();

private:
    MCheckBox *m_freeType;
    MCheckBox *m_direct2D;
    MCheckBox *m_coreText;
};

} // namespace options_dialog_impl
