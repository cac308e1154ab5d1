/*
 * Builds the application's fonts from the system's defaults, the program's own font files and one
 * emoji font. The single instance is created on first use: it waits for the background font
 * configuration, registers the font files and then looks up which families exist. The getters
 * derive their fonts from that state and from the current application font. The two emoji
 * functions can run on several threads, so each keeps its measured sizes in a static cache behind
 * a read-write lock.
 */
#include "typography/Typography.h"

#include "desktop/DesktopDefaultsInstaller.h"
#include "typography/CustomFontsLoader.h"
#include "typography/FontUtil.h"

#include <QDebug>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QReadWriteLock>

#include <fontconfig/fontconfig.h>

#include <future>
#include <utility>

namespace {

const QString Roboto = QStringLiteral("Roboto");
const QString RobotoMono = QStringLiteral("Roboto Mono");

// Wherever the typography is linked, the configuration's sections read its monospaced font.
void installDesktopDefaults()
{
    DesktopDefaultsInstaller::install();
}

// The font configuration read in the background; the thread ends on its own, and the
// future's end at exit waits for it.
std::future<void> systemFontConfiguration;

} // namespace

// Qt calls the function while the QCoreApplication object is being constructed.
Q_COREAPP_STARTUP_FUNCTION(installDesktopDefaults)

void Typography::loadSystemFontConfigurationInBackground()
{
    if (systemFontConfiguration.valid())
        return;
    // Parsing the configuration files and the font caches takes the first font lookup a
    // good part of the start-up; Qt's font database finds it done.
    systemFontConfiguration = std::async(std::launch::async, [] { FcInit(); });
}

Typography::Typography()
{
    // Waiting, unlike get(), leaves the future valid, so a later call of
    // loadSystemFontConfigurationInBackground still returns early and starts no second read.
    if (systemFontConfiguration.valid())
        systemFontConfiguration.wait();
    // The files must be registered before the families are listed, or a Roboto that comes only
    // with the program would not be found.
    CustomFontsLoader::loadCustomFontsFromDisk();
    m_emojiFont = createEmojiFont();
    const QStringList families = QFontDatabase::families();
    m_hasRoboto = families.contains(Roboto, Qt::CaseSensitive);
    m_hasRobotoMono = families.contains(RobotoMono, Qt::CaseSensitive);
}

Typography *Typography::global()
{
    // A function-local static is built once even when several threads ask first at the same time;
    // the others wait for the constructor.
    static Typography instance;
    return &instance;
}

QFont Typography::basicApplicationFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (m_hasRoboto)
        font.setFamily(Roboto);
    // The system font may be sized in pixels, which stepFontSize refuses, so the conversion has to
    // come before the three steps up.
    FontUtil::ensureFontSizeInPoints(&font);
    FontUtil::stepFontSize(3, &font, nullptr);
    return font;
}

QFont Typography::bodyFont(const QPaintDevice *device) const
{
    QFont font = QGuiApplication::font();
    FontUtil::stepFontSize(1, &font, device);
    return font;
}

QFont Typography::textEditFont(const QPaintDevice *) const
{
    return QGuiApplication::font();
}

QFont Typography::monospacedFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (m_hasRobotoMono)
        font.setFamily(RobotoMono);
    // Only the family comes from the fixed font; the size follows the application font, which must
    // therefore be sized in points, as basicApplicationFont leaves it.
    font.setPointSizeF(QGuiApplication::font().pointSizeF());
    return font;
}

QFont Typography::emojiFont() const
{
    return m_emojiFont;
}

QFont Typography::emojiFont(const QFont &baseFont)
{
    // Measuring the emoji decodes its colour bitmap: each base size and DPI is measured once.
    static QHash<std::pair<double, double>, double> matchedSizes;
    static QReadWriteLock matchedSizesLock;

    const double size = FontUtil::fontSizePointF(baseFont);
    QFont font = global()->m_emojiFont;
    // A base font without a usable size leaves the emoji font at the size createEmojiFont gave it.
    if (size > 0) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        // The DPI is part of the key because the measured pixel height depends on it.
        const std::pair<double, double> key(size, metrics.fontDpi());
        double matched = 0;
        bool isKnown = false;
        {
            const QReadLocker locker(&matchedSizesLock);
            const auto found = matchedSizes.constFind(key);
            isKnown = found != matchedSizes.constEnd();
            if (isKnown)
                matched = *found;
        }
        // No lock is held while measuring, so two threads may both measure a new key; they store
        // the same value.
        if (!isKnown) {
            const QRect bounds = metrics.boundingRect(QString::fromUcs4(U"\U0001F60A"));
            const double height = FontUtil::pxToPt(bounds.height(), metrics.fontDpi());
            // Emoji glyphs run smaller than letters of the same point size; scale them up to match.
            matched = 1.36 * size - (height - size);
            const QWriteLocker locker(&matchedSizesLock);
            // A handful of sizes in practice; bounded all the same.
            if (matchedSizes.size() >= 256)
                matchedSizes.clear();
            matchedSizes.insert(key, matched);
        }
        if (matched > 0)
            font.setPointSizeF(matched);
    }
    // What was set on the emoji font itself, such as family, size and hinting preference, wins;
    // attributes it leaves open come from the base font.
    return font.resolve(baseFont);
}

QImage Typography::emojiFromEmojiFont(const QString &text, int maxSideLengthInPx)
{
    static QHash<int, int> m_maxSideLengthInPxToEmojiFontSizeCache;
    static QReadWriteLock cacheRWMutex;

    const int side = maxSideLengthInPx;
    if (side < 2)
        return QImage();
    const QRect target(0, 0, side, side);
    const int alignment = Qt::AlignHCenter | Qt::AlignBottom;
    QFont font = global()->m_emojiFont;

    int pixelSize = 0;
    {
        QReadLocker locker(&cacheRWMutex);
        pixelSize = m_maxSideLengthInPxToEmojiFontSizeCache.value(side, 0);
    }
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    } else {
        // The search runs downwards from the side length, so the first size that fits is the
        // largest. It measures with the same rectangle and alignment that drawText uses below.
        for (int size = side; size > 0; --size) {
            font.setPixelSize(size);
            const QRect bounds = QFontMetrics(font).boundingRect(target, alignment, text);
            if (bounds.width() <= side && bounds.height() <= side) {
                pixelSize = size;
                break;
            }
        }
        // A failed search is not cached, so the next call for this side tries again.
        if (pixelSize == 0) {
            qCritical().noquote() << "Failed to find emoji font size for maxSideLengthInPx =" << side;
            return QImage();
        }
        QWriteLocker locker(&cacheRWMutex);
        m_maxSideLengthInPxToEmojiFontSizeCache.insert(side, pixelSize);
    }

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; zero is fully transparent in this format.
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawText(target, alignment, text);
    painter.end();
    return image;
}

QFont Typography::createEmojiFont()
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPointSizeF(14.0);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void Typography::setupFreeTypeFontEngineForWindows(int *, char ***)
{
    qDebug() << "Calling this method only makes sense on Windows.";
}
