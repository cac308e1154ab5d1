#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QPaintDevice;

// The process-wide source of the application's fonts: the basic application font
// ("Roboto" when installed), the body, text-edit and monospaced ("Roboto Mono" when
// installed) fonts and the emoji font ("Noto Color Emoji"). Building it registers the
// program's own font files first.
class Typography
{
public:
    static Typography *global();

    // The font the application object installs as the application font.
    QFont basicApplicationFont() const;
    // Body text: the application font one visible step larger (device null: primary screen).
    QFont bodyFont(const QPaintDevice *device) const;
    QFont textEditFont(const QPaintDevice *device) const;
    QFont monospacedFont() const;
    QFont emojiFont() const;
    // The emoji font matched to a base font in visible size, with the base font's other
    // attributes.
    static QFont emojiFont(const QFont &baseFont);
    // A transparent square image with the text drawn in the emoji font as large as fits;
    // null for a side below 2. Callable from any thread.
    static QImage emojiFromEmojiFont(const QString &text, int maxSideLengthInPx);
    static QFont createEmojiFont();
    // A Windows start-up step; does nothing here.
    static void setupFreeTypeFontEngineForWindows(int *argc, char ***argv);
    // Starts reading the system's font configuration on a thread of its own, before the
    // application object exists; the first use of the typography waits for it to end.
    static void loadSystemFontConfigurationInBackground();

private:
    Typography();
    Q_DISABLE_COPY(Typography)

    QFont m_emojiFont;
    // Looked up once the program's own fonts are registered: listing the families is
    // slow, and message widgets ask for the monospaced font one by one.
    bool m_hasRoboto = false;
    bool m_hasRobotoMono = false;
};
