#include "ComApartment.h"

#include <objbase.h>
#include <windows.h>

namespace tavelo::win32 {

ComApartment::ComApartment()
    // S_FALSE (already initialised the same way) also needs its CoUninitialize.
    : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    if (initialized_)
        CoUninitialize();
}

} // namespace tavelo::win32
