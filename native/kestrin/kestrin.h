#ifndef KESTRIN_H
#define KESTRIN_H

#include <stdint.h>

#if defined(_WIN32)
#define KESTRIN_EXPORT __declspec(dllexport)
#else
#define KESTRIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when APP_IS_TV is "1", "true", "yes" or "on" in any ASCII letter case, else 0. */
KESTRIN_EXPORT uint8_t is_tv(void);

#ifdef __cplusplus
}
#endif

#endif
