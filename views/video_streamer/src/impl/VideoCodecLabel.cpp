/*
 * Keeps one chosen coding format, shows its name and lets the user pick another from a popup menu.
 * The constructor, the menu entries and outside callers change the value through setVideoCodec,
 * which keeps the text and the signal in step with it.
 */
#include "impl/VideoCodecLabel.h"

#include "OptionsWidget.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QAction>

namespace video_streamer_impl {

VideoCodecLabel::VideoCodecLabel(QWidget *parent)
    : MLabel(parent)
    , m_videoCodec(VideoCodingFormat::Undefined)
{
    setFixedWidth(DpiInfo(this).dipToLogicalX(100));
    setClickable(true);
    // The member starts as Undefined so that this call counts as a change and sets the text.
    setVideoCodec(VideoCodingFormat::H264);
    connect(this, &MLabel::clicked, this, &VideoCodecLabel::onClicked);
}

void VideoCodecLabel::setVideoCodec(VideoCodingFormat videoCodec)
{
    // Choosing the current codec again emits nothing, which also ends loops between mutually
    // connected slots.
    if (videoCodec == m_videoCodec)
        return;
    m_videoCodec = videoCodec;
    setText(videoCodec.name());
    emit videoCodecChanged(videoCodec);
}

void VideoCodecLabel::onClicked()
{
    auto *menu = new MMenu(Msg::codec(), this);
    for (const VideoCodingFormat codec : VideoCodingFormat::all()) {
        if (codec == VideoCodingFormat::Undefined)
            continue;
        QAction *action = menu->addAction(codec.name());
        // The codec is captured by value because the loop variable is gone when the entry is
        // triggered.
        connect(action, &QAction::triggered, this, [this, codec] { setVideoCodec(codec); });
    }
    // The nearest OptionsWidget above the label hosts the menu; without one, the window does.
    QWidget *host = window();
    for (QWidget *ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<OptionsWidget *>(ancestor) != nullptr) {
            host = ancestor;
            break;
        }
    }
    menu->popupIn(host);
}

} // namespace video_streamer_impl
