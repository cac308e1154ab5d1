#pragma once

#include <QObject>

#include <atomic>

// Where emoticon pictures come from, process-wide. Read from any thread without a lock.
class EmoticonConfig : public QObject
{
    Q_OBJECT

public:
    enum EmoticonsSource {
        Svg = 0,       // the set's own SVG pictures
        EmojiFont = 1, // the Unicode character in the emoji font
    };
    Q_ENUM(EmoticonsSource)

    static EmoticonConfig *instance();

    EmoticonsSource emoticonsSource() const;
    // Emits emoticonsSourceChanged on the calling thread when the value changes.
    void setEmoticonsSource(EmoticonsSource source);

signals:
    void emoticonsSourceChanged();

private:
    EmoticonConfig() = default;

    std::atomic<int> m_emoticonsSource{Svg};
};
