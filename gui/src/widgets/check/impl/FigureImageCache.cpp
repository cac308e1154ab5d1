/*
 * Returns a drawn figure from a shared QCache, or draws it and stores it. A request is first
 * turned into a key of the drawer's inputs and the palette colours in use, so a palette change
 * leads to new entries without the cache being cleared. Calls off the GUI thread and frames in
 * mid-animation bypass the cache, which has no lock of its own.
 */
#include "widgets/check/impl/FigureImageCache.h"

#include "palette/MPalette.h"
#include "widgets/check/MCheckBoxIconDrawer.h"

#include <QCache>
#include <QCoreApplication>
#include <QHashFunctions>
#include <QThread>

#include <tuple>

namespace mcheck_box_impl {

namespace {

// An input newly read by the drawer must be added here, in tied and in qHash; otherwise figures
// that differ in it could share one image.
struct Key
{
    FigureImageCache::Figure figure;
    QSize size;
    double devicePixelRatio;
    bool enabled;
    bool checked;
    double progress;
    bool dark;
    QRgb accent;
    QRgb neutral4;
    QRgb neutral5;

    // The tuple holds references to the members, so it must not outlive the key.
    auto tied() const
    {
        return std::tie(figure, size, devicePixelRatio, enabled, checked, progress, dark, accent, neutral4, neutral5);
    }
    bool operator==(const Key &other) const { return tied() == other.tied(); }
};

// Covers the same fields as the comparison, so equal keys hash alike. It sits in the key's
// namespace, where QCache finds it by argument-dependent lookup.
size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.figure), key.size.width(), key.size.height(), key.devicePixelRatio, key.enabled,
                      key.checked, key.progress, key.dark, key.accent, key.neutral4, key.neutral5);
}

// The palette colours below are all the drawer reads of its palette.
Key keyOf(const MCheckBoxIconDrawer &drawer, FigureImageCache::Figure figure)
{
    const MPalette *palette = drawer.palette;
    return Key{figure,
               drawer.size,
               drawer.devicePixelRatio,
               drawer.enabled,
               drawer.checked,
               figure == FigureImageCache::Figure::ToggleSwitch ? drawer.progress : 0.0,
               palette->isDark(),
               palette->accent().rgba(),
               palette->neutral4().rgba(),
               palette->neutral5().rgba()};
}

QCache<Key, QImage> &cache()
{
    // Costs are counted in bytes. A 32 x 16 image at 4 bytes a pixel costs 2048, so 512 of them
    // fill the limit.
    static QCache<Key, QImage> images(FigureImageCache::MaxBytes);
    return images;
}

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object the answer is false, so the image is drawn without caching.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

QImage FigureImageCache::draw(const MCheckBoxIconDrawer &drawer, Figure figure)
{
    switch (figure) {
    case Figure::CheckBox:
        return drawer.drawCheckBox();
    case Figure::RadioButton:
        return drawer.drawRadioButton();
    case Figure::RotarySwitch:
        return drawer.drawRotarySwitch();
    case Figure::UpDownSwitch:
        return drawer.drawUpDownSwitch();
    case Figure::ToggleSwitch:
        return drawer.drawToggleSwitch();
    }
    // Reached by a value outside the enum. The null image has zero bytes, so image does not store
    // it.
    return {};
}

QImage FigureImageCache::image(const MCheckBoxIconDrawer &drawer, Figure figure)
{
    // The resting ends, 0 and 1, are still cached.
    const bool midAnimation = figure == Figure::ToggleSwitch && drawer.progress > 0.0 && drawer.progress < 1.0;
    if (midAnimation || !onGuiThread())
        return draw(drawer, figure);
    const Key key = keyOf(drawer, figure);
    if (const QImage *cached = cache().object(key))
        return *cached;
    QImage image = draw(drawer, figure);
    const qsizetype bytes = image.sizeInBytes();
    // insert takes ownership and deletes an object that costs more than the limit, so an oversized
    // image is returned without being offered.
    if (bytes > 0 && bytes <= MaxBytes)
        cache().insert(key, new QImage(image), bytes);
    return image;
}

int FigureImageCache::entryCount()
{
    return int(cache().count());
}

qsizetype FigureImageCache::totalBytes()
{
    return cache().totalCost();
}

void FigureImageCache::clear()
{
    cache().clear();
}

} // namespace mcheck_box_impl
