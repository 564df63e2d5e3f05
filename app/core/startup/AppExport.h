/*
 * Marks symbols as exported from the app library, or imported by its Windows users.
 */
#pragma once

#if defined(_WIN32)
#if defined(TAVELO_APP_LIBRARY)
#define TAVELO_APP_EXPORT __declspec(dllexport)
#else
#define TAVELO_APP_EXPORT __declspec(dllimport)
#endif
#else
#define TAVELO_APP_EXPORT __attribute__((visibility("default")))
#endif
