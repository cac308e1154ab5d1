/*
 * Binds the PipeWire client functions at run time and publishes them through one process-wide
 * object. The constructor loads the library and resolves the symbols in list order, and callers
 * reach the pointers through instance() after checking isNull().
 */
#include "impl/Pipewire.h"

#include <QDebug>

#include <atomic>

namespace screen_capture_impl {

namespace {

std::atomic<Pipewire *> s_testInstance{nullptr};

} // namespace

Pipewire::Pipewire(const QString &libraryName)
{
    initialize(libraryName);
}

Pipewire *Pipewire::instance()
{
    if (Pipewire *test = s_testInstance.load())
        return test;
    // Created on first use and initialized once even when several threads arrive together; a
    // library that failed to load is not tried again.
    static Pipewire *const s_instance = new Pipewire(QString::fromLatin1(LibraryName));
    return s_instance;
}

void Pipewire::setInstanceForTesting(Pipewire *pipewire)
{
    s_testInstance.store(pipewire);
}

void Pipewire::clear()
{
#define OMBRIX_PIPEWIRE_CLEAR(name) name = nullptr;
    OMBRIX_PIPEWIRE_SYMBOLS(OMBRIX_PIPEWIRE_CLEAR)
#undef OMBRIX_PIPEWIRE_CLEAR
}

void Pipewire::initialize(const QString &libraryName)
{
    m_library.setFileName(libraryName);
    if (!m_library.load()) {
        qWarning().noquote() << libraryName << "not found - screen sharing won't work";
        return;
    }
    const auto resolve = [this](auto &pointer, const char *symbol) {
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(m_library.resolve(symbol));
        if (pointer)
            return true;
        qCritical().nospace().noquote() << "Failed to load symbol \"" << symbol
                              << "\" from pipewire library: " << m_library.fileName();
        return false;
    };
// The first missing symbol undoes the whole binding, so testing pw_init alone in isNull() speaks
// for every pointer. clear() precedes unload(), which leaves no pointer into unmapped code.
#define OMBRIX_PIPEWIRE_RESOLVE(name) \
    if (!resolve(name, #name)) { \
        clear(); \
        m_library.unload(); \
        return; \
    }
    OMBRIX_PIPEWIRE_SYMBOLS(OMBRIX_PIPEWIRE_RESOLVE)
#undef OMBRIX_PIPEWIRE_RESOLVE
    qDebug().nospace() << "Pipewire library loaded (version=" << pw_get_library_version() << ")";
}

} // namespace screen_capture_impl
