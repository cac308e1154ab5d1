/*
 * Answers questions about the desktop through functions that can be replaced at run time. One
 * mutex guards the installed set; a query copies the function it needs under the lock, calls it
 * after unlocking, and uses a built-in default when it is empty.
 */
#include "config_sections/DesktopDefaults.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMutex>

#include <utility>

namespace {

QMutex &answersMutex()
{
    // A local static is built on first use, so the mutex is ready even for calls made during
    // static initialization.
    static QMutex mutex;
    return mutex;
}

DesktopDefaults::Answers &answers()
{
    static DesktopDefaults::Answers installed;
    return installed;
}

// A copy, so that the answer runs outside the lock.
template<typename F>
F answer(F DesktopDefaults::Answers::*member)
{
    const QMutexLocker locker(&answersMutex());
    return answers().*member;
}

QString systemFixedFontFamily()
{
    // Looked up once and kept for the life of the process; a later change of the system font is
    // not seen.
    static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    return family;
}

} // namespace

void DesktopDefaults::install(Answers installedAnswers)
{
    const QMutexLocker locker(&answersMutex());
    answers() = std::move(installedAnswers);
}

DesktopDefaults::Answers DesktopDefaults::installed()
{
    const QMutexLocker locker(&answersMutex());
    return answers();
}

bool DesktopDefaults::isSystemThemeWatcherSupported()
{
    // As the lock is already released, the function may call this class again without deadlock. It
    // may also still be running after install has replaced it.
    const auto supported = answer(&Answers::isSystemThemeWatcherSupported);
    return supported ? supported() : false;
}

bool DesktopDefaults::isSystemThemeDark()
{
    const auto dark = answer(&Answers::isSystemThemeDark);
    return dark ? dark() : false;
}

QString DesktopDefaults::monospacedFontFamily()
{
    // Fonts exist only in a GUI application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QString();
    const auto family = answer(&Answers::monospacedFontFamily);
    return family ? family() : systemFixedFontFamily();
}
