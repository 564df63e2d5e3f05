/* Television detection: reads APP_IS_TV with the platform's safe duplicating getter. */
#if !defined(_WIN32)
#define _POSIX_C_SOURCE 200809L
#endif

#include "kestrin.h"

#include <stdlib.h>
#include <string.h>

#if defined(__MINGW32__) && !defined(_UCRT)
/* The msvcrt.dll import library of MinGW-w64 has no _dupenv_s. */
#error "kestrin needs the Universal C Runtime on Windows: MSVC, or MinGW-w64 built for UCRT"
#endif

static int ascii_lower(int c) {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

static int equals_ignoring_ascii_case(const char* a, const char* b) {
    while (*a && *b) {
        if (ascii_lower((unsigned char)*a) != ascii_lower((unsigned char)*b))
            return 0;
        ++a;
        ++b;
    }
    return *a == '\0' && *b == '\0';
}

/* Returns a heap copy of the variable (NULL when unset); *failed is set on a getter error. */
static char* duplicate_env(const char* name, int* failed) {
    *failed = 0;
#if defined(_WIN32)
    char* value = NULL;
    size_t length = 0;
    if (_dupenv_s(&value, &length, name) != 0) {
        *failed = 1;
        return NULL;
    }
    return value;
#else
    const char* value = getenv(name);
    if (value == NULL)
        return NULL;
    char* copy = strdup(value);
    if (copy == NULL)
        *failed = 1;
    return copy;
#endif
}

uint8_t is_tv(void) {
    int failed = 0;
    char* value = duplicate_env("APP_IS_TV", &failed);
    if (failed || value == NULL)
        return 0;
    static const char* const accepted[] = {"1", "true", "yes", "on"};
    uint8_t result = 0;
    for (size_t i = 0; i < sizeof accepted / sizeof accepted[0]; ++i) {
        if (equals_ignoring_ascii_case(value, accepted[i])) {
            result = 1;
            break;
        }
    }
    free(value);
    return result;
}
