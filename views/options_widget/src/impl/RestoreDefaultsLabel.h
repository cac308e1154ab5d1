#pragma once

#include "widgets/label/MLabel.h"

class OptionsPage;

// The small "Default" link in a page's top right corner; a click refills the page's
// controls with the defaults. It keeps the page's layout below itself by adding its
// height to the page's top margin while it exists.
class RestoreDefaultsLabel : public MLabel
{
public:
    explicit RestoreDefaultsLabel(OptionsPage *optionsPage);
    ~RestoreDefaultsLabel() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void shiftPageTopMargin(int delta);

    OptionsPage *m_optionsPage;
};
