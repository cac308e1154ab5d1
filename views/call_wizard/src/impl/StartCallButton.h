#pragma once

#include "widgets/button/MButton.h"

namespace call_wizard_impl {

// The green button that starts a video or a voice call; the page connects its click.
class StartCallButton : public MButton
{
    Q_OBJECT

public:
    StartCallButton(bool withVideo, QWidget *parent);

    bool withVideo() const { return m_withVideo; }

private:
    bool m_withVideo;
};

} // namespace call_wizard_impl
