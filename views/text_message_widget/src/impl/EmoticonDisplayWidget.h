/*
 * Declares a widget whose emoticon is fixed at construction, while its size limit and alignment
 * can change later.
 */
#pragma once

#include <QWidget>

class Emoticon;

namespace text_message_widget_impl {

// One emoticon of the built-in set, fitted into the contents rectangle.
class EmoticonDisplayWidget : public QWidget
{
    Q_OBJECT

public:
    EmoticonDisplayWidget(const Emoticon *emoticon, QWidget *parent);

    const Emoticon *emoticon() const { return m_emoticon; }
    int maxEmoticonSizeInDip() const { return m_maxEmoticonSizeInDip; }
    void setMaxEmoticonSizeInDip(int size);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Not owned: the widget never deletes it, so it must stay valid as long as the widget may
    // paint. Null paints nothing.
    const Emoticon *m_emoticon;
    // In device-independent units; the setter keeps it at 16 or more.
    int m_maxEmoticonSizeInDip = 32;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

} // namespace text_message_widget_impl
