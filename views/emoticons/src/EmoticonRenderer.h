#pragma once

#include <QImage>
#include <QObject>

class Emoticon;

// Draws emoticons at a pixel height from the source that EmoticonConfig names, keeping
// every image until the source changes. Callable from any thread.
class EmoticonRenderer : public QObject
{
    Q_OBJECT

public:
    // The emoticon `size` device pixels high; null when nothing could be drawn. The
    // caller sets the device pixel ratio.
    virtual QImage render(const Emoticon *emoticon, int size) = 0;

    static EmoticonRenderer *instance();

protected:
    EmoticonRenderer() = default;
};
