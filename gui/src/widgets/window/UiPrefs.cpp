/*
 * Keeps interface settings in QSettings, in a group derived from the profile and sub-group. The
 * list and geometry functions convert their data and go through setValue and getValue, which open
 * that group for one access. Window geometry is stored as it is and fitted to the screens present
 * when it is loaded.
 */
#include "widgets/window/UiPrefs.h"

#include "dpi/DpiInfo.h"
#include "prime/CsvUtil.h"
#include "widgets/window/WidgetUtil.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include <algorithm>

UiPrefs::UiPrefs(const QString &subGroup)
    : m_subGroup(subGroup)
{
}

UiPrefs::UiPrefs(const QString &profileName, const QString &subGroup)
    : m_profileName(profileName)
    , m_subGroup(subGroup)
{
    // Tool window keys made from a name and an id carry the bracketed id where the
    // profile name goes; that is no profile, so such state is common, kept apart by id.
    if (m_profileName.size() >= 2 && m_profileName.startsWith(QLatin1Char('['))
        && m_profileName.endsWith(QLatin1Char(']'))) {
        // The profile "[42]" with the sub-group "Orders" becomes the sub-group "Orders[42]" and no
        // profile, so the path is "common/UiPrefs/Orders[42]".
        m_subGroup += m_profileName;
        m_profileName.clear();
    }
}

QString UiPrefs::groupPath() const
{
    // The profile "Main" with the sub-group "Orders" gives "profile/Main/UiPrefs/Orders";
    // QSettings treats each slash as a nested group.
    QString path = m_profileName.isEmpty() ? QStringLiteral("common")
                                           : QStringLiteral("profile/") + m_profileName;
    path += QStringLiteral("/UiPrefs");
    if (!m_subGroup.isEmpty())
        path += QLatin1Char('/') + m_subGroup;
    return path;
}

void UiPrefs::setValue(const QString &key, const QVariant &value) const
{
    // A default QSettings finds its storage through the names set on QCoreApplication, so those
    // must be set before the first access.
    QSettings settings;
    settings.beginGroup(groupPath());
    settings.setValue(key, value);
}

QVariant UiPrefs::getValue(const QString &key, const QVariant &defaultValue) const
{
    QSettings settings;
    settings.beginGroup(groupPath());
    return settings.value(key, defaultValue);
}

void UiPrefs::setInt64List(const QString &key, const QList<qint64> &values) const
{
    QStringList parts;
    parts.reserve(values.size());
    for (qint64 v : values)
        parts << QString::number(v);
    setValue(key, parts.join(QLatin1Char(',')));
}

QList<qint64> UiPrefs::getInt64List(const QString &key, const QList<qint64> &defaultValue) const
{
    const QString text = getValue(key, QString()).toString();
    if (text.isEmpty())
        return {};
    QList<qint64> values;
    if (!CsvUtil::fromCsv(text, &values, 10))
        return defaultValue;
    return values;
}

void UiPrefs::saveWindowGeometry(const QWidget *window) const
{
    if (!window || !window->isWindow()) {
        qCritical("Window expected");
        return;
    }
    // geometry() leaves out the window frame, which matches the setGeometry call on loading.
    setValue(QString::fromLatin1(geometrySubKey), window->geometry());
}

void UiPrefs::ensureSizeConsistency(const DpiInfo &dpi, QSize *defaultSize, QSize *minimumSize)
{
    // A default-constructed QSize is -1 by -1 and so counts as unset. The minimum is settled first
    // because the default falls back on it. A default of 200x300 with a minimum of 320x200 ends as
    // 320x300.
    if (minimumSize->width() < 0 || minimumSize->height() < 0)
        *minimumSize = dpi.dipToLogical(QSize(320, 200));
    if (defaultSize->width() < 0 || defaultSize->height() < 0)
        *defaultSize = *minimumSize;
    *defaultSize = defaultSize->expandedTo(*minimumSize);
}

void UiPrefs::loadWindowGeometry(const QSize &defaultSize, const QSize &minimumSize, QWidget *window) const
{
    if (!window || !window->isWindow()) {
        qCritical("Window expected");
        return;
    }
    QSize defSize = defaultSize;
    QSize minSize = minimumSize;
    ensureSizeConsistency(DpiInfo(window), &defSize, &minSize);

    QRect rect = getValue(QString::fromLatin1(geometrySubKey)).toRect();
    bool center = false;
    // A missing entry yields an empty QRect, so a first opening takes the default size and is
    // centred.
    if (rect.width() == 0 && rect.height() == 0) {
        rect = QRect(QPoint(0, 0), defSize);
        center = true;
    }
    rect.setWidth(std::max(rect.width(), minSize.width()));
    rect.setHeight(std::max(rect.height(), minSize.height()));

    QScreen *screen = nullptr;
    for (QScreen *s : QGuiApplication::screens()) {
        // The centre decides, so a window that spanned two screens returns to the one holding its
        // middle. If no screen contains it, for example after a monitor was unplugged, the window
        // is centred on the primary screen.
        if (s->geometry().contains(rect.center())) {
            screen = s;
            break;
        }
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
        center = true;
    }
    // There is no handle until the native window exists; then the final position alone selects the
    // screen.
    if (QWindow *handle = window->windowHandle())
        handle->setScreen(screen);

    const QMargins frame = WidgetUtil::frameMargins(window);
    // The rectangle describes the window without its frame, so the frame is taken off the
    // available area. Margins of 8, 31, 8 and 8 turn 1920x1040 at the origin into 1904x1001 at (8,
    // 31).
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    // Fitting the screen comes last and wins over the minimum size.
    if (rect.width() > area.width())
        rect.setWidth(area.width());
    if (rect.height() > area.height())
        rect.setHeight(area.height());
    if (center) {
        rect.moveTopLeft(QPoint(area.left() + (area.width() - rect.width()) / 2,
                                area.top() + (area.height() - rect.height()) / 2));
    } else {
        // The size already fits the area, so at most one of two opposite edges can stick out, and
        // moving the rectangle keeps its size.
        if (rect.left() < area.left())
            rect.moveLeft(area.left());
        else if (rect.right() > area.right())
            rect.moveRight(area.right());
        if (rect.top() < area.top())
            rect.moveTop(area.top());
        else if (rect.bottom() > area.bottom())
            rect.moveBottom(area.bottom());
    }
    window->setGeometry(rect);
}

void UiPrefs::loadWindowGeometry(QWidget *window) const
{
    // A widget without a layout may return invalid hints, which ensureSizeConsistency replaces.
    loadWindowGeometry(window->sizeHint(), window->minimumSizeHint(), window);
}
