// Every function the client binds. pw_init counts its calls; pw_thread_loop_new fails,
// so nothing is ever set up; the version is a text.

static int s_initCalls = 0;

// The counter has internal linkage, so this is the way to read it from outside; C linkage keeps
// the name plain for a lookup by symbol.
extern "C" int ombrix_stub_pw_init_calls(void) { return s_initCalls; }
// Both arguments are ignored, so null will do; two calls make the counter read 2.
extern "C" void pw_init(int *, char ***) { ++s_initCalls; }
extern "C" const char *pw_get_library_version(void) { return "stub"; }
// From here on the functions do nothing and return null. C symbols carry no parameter types, so a
// lookup by name succeeds despite the empty parameter lists.
extern "C" void *pw_deinit(void) { return 0; }
extern "C" void *pw_main_loop_new(void) { return 0; }
extern "C" void *pw_main_loop_destroy(void) { return 0; }
extern "C" void *pw_main_loop_run(void) { return 0; }
extern "C" void *pw_main_loop_quit(void) { return 0; }
extern "C" void *pw_main_loop_get_loop(void) { return 0; }
// Null is how the real function reports failure, so a client that checks it has no loop to build a
// context or stream on.
extern "C" void *pw_thread_loop_new(void) { return 0; }
extern "C" void *pw_thread_loop_destroy(void) { return 0; }
extern "C" void *pw_thread_loop_get_loop(void) { return 0; }
extern "C" void *pw_thread_loop_lock(void) { return 0; }
extern "C" void *pw_thread_loop_unlock(void) { return 0; }
// In the real library this returns an int with 0 for success, so the failure has to come from
// pw_thread_loop_new.
extern "C" void *pw_thread_loop_start(void) { return 0; }
extern "C" void *pw_thread_loop_stop(void) { return 0; }
extern "C" void *pw_thread_loop_in_thread(void) { return 0; }
extern "C" void *pw_context_new(void) { return 0; }
extern "C" void *pw_context_destroy(void) { return 0; }
extern "C" void *pw_context_connect_fd(void) { return 0; }
extern "C" void *pw_core_disconnect(void) { return 0; }
extern "C" void *pw_properties_new(void) { return 0; }
extern "C" void *pw_properties_free(void) { return 0; }
extern "C" void *pw_properties_set(void) { return 0; }
extern "C" void *pw_properties_setf(void) { return 0; }
extern "C" void *pw_properties_get(void) { return 0; }
extern "C" void *pw_stream_new(void) { return 0; }
extern "C" void *pw_stream_new_simple(void) { return 0; }
extern "C" void *pw_stream_destroy(void) { return 0; }
extern "C" void *pw_stream_add_listener(void) { return 0; }
extern "C" void *pw_stream_connect(void) { return 0; }
extern "C" void *pw_stream_set_active(void) { return 0; }
extern "C" void *pw_stream_state_as_string(void) { return 0; }
// Null means that no buffer is available.
extern "C" void *pw_stream_dequeue_buffer(void) { return 0; }
extern "C" void *pw_stream_queue_buffer(void) { return 0; }
extern "C" void *pw_proxy_destroy(void) { return 0; }
