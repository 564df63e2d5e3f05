// COM for the calling thread as a single-threaded apartment, for as long as the object lives.
#pragma once

namespace tavelo::win32 {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

} // namespace tavelo::win32
