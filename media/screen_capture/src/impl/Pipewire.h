#pragma once

#include <QLibrary>
#include <QString>

#include <pipewire/pipewire.h>

// The exported functions of the PipeWire client library that are bound at run time, in
// the order they are resolved. Everything else of PipeWire and SPA used here is inline in
// their headers.
#define OMBRIX_PIPEWIRE_SYMBOLS(X) \
    X(pw_init) X(pw_deinit) X(pw_get_library_version) X(pw_main_loop_new) X(pw_main_loop_destroy) \
    X(pw_main_loop_run) X(pw_main_loop_quit) X(pw_main_loop_get_loop) X(pw_thread_loop_new) \
    X(pw_thread_loop_destroy) X(pw_thread_loop_get_loop) X(pw_thread_loop_lock) X(pw_thread_loop_unlock) \
    X(pw_thread_loop_start) X(pw_thread_loop_stop) X(pw_thread_loop_in_thread) X(pw_context_new) \
    X(pw_context_destroy) X(pw_context_connect_fd) X(pw_core_disconnect) X(pw_properties_new) \
    X(pw_properties_free) X(pw_properties_set) X(pw_properties_setf) X(pw_properties_get) X(pw_stream_new) \
    X(pw_stream_new_simple) X(pw_stream_destroy) X(pw_stream_add_listener) X(pw_stream_connect) \
    X(pw_stream_set_active) X(pw_stream_state_as_string) X(pw_stream_dequeue_buffer) X(pw_stream_queue_buffer) \
    X(pw_proxy_destroy)

namespace screen_capture_impl {

// The PipeWire client library, loaded at run time: the program never links it, so that it
// starts where PipeWire is missing (Wayland capture is then unavailable). When the library
// or any symbol is missing, every pointer is null.
class Pipewire
{
public:
    static constexpr const char *LibraryName = "libpipewire-0.3.so.0";

    // Loads the named library; tests name one that is missing or incomplete.
    explicit Pipewire(const QString &libraryName);
    Pipewire(const Pipewire &) = delete;
    Pipewire &operator=(const Pipewire &) = delete;

    // The process's library (never destroyed), or the one set for tests.
    static Pipewire *instance();
    // Replaces instance() until called with null; the caller keeps ownership.
    static void setInstanceForTesting(Pipewire *pipewire);

    bool isNull() const { return pw_init == nullptr; }

#define OMBRIX_PIPEWIRE_POINTER(name) decltype(&::name) name = nullptr;
    OMBRIX_PIPEWIRE_SYMBOLS(OMBRIX_PIPEWIRE_POINTER)
#undef OMBRIX_PIPEWIRE_POINTER

private:
    void initialize(const QString &libraryName);
    void clear();

    QLibrary m_library;
};

} // namespace screen_capture_impl
