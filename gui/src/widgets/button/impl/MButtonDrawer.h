#pragma once

#include <QImage>

class MButton;

namespace mbutton_impl {

// Draws one button's look from its state and style into images.
class MButtonDrawer
{
public:
    explicit MButtonDrawer(const MButton *button);

    QImage createIconImage() const;
    QImage createTextImage() const;
    QImage createContentImage() const;
    QImage createReadyToPaintImage() const;

private:
    const MButton *m_button;
};

} // namespace mbutton_impl
