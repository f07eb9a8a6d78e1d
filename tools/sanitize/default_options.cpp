// The sanitizers' default options, linked into every program of a RECETTE_SANITIZE build. An
// option given in the environment (ASAN_OPTIONS ...) still overrides its default here.

extern "C" {

// A report aborts (exit code 134 rather than a plain 1 that a test might expect); the order in
// which globals of different files are made is checked too. The thread-local blocks that
// libraries loaded at run time allocate are not followed: GCC 12's runtime ends up holding a bogus
// range for the one of libjpeg (loaded with Qt's JPEG plugin) and its leak check crashes reading
// it ("Tracer caught signal 11"). Such a block is then only left unscanned for pointers, and
// libjpeg's holds none.
const char* __asan_default_options() {
    return "abort_on_error=1:check_initialization_order=1:strict_init_order=1:"
           "intercept_tls_get_addr=0";
}

// Leaks that third-party libraries keep until the end of the process are not the program's.
const char* __lsan_default_options() {
    return "suppressions=" RECETTE_SUPPRESSIONS;
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:abort_on_error=1";
}
}
