#pragma once

#include "impl/GroupBoxWidget.h"

namespace screen_sharing_wizard_impl {

class WizardModel;

// The five picture quality levels, best first.
class PictureQualityOptionsGroupWidget : public GroupBoxWidget
{
    Q_OBJECT

public:
    PictureQualityOptionsGroupWidget(WizardModel *model, QWidget *parent);
};

} // namespace screen_sharing_wizard_impl
