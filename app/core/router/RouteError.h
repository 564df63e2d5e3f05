#pragma once

#include <stdexcept>

namespace tavelo {

// A navigation that no page can be built for: an unknown path or name, a path parameter that must
// be a number and is not, or a payload that is missing or of the wrong shape. These are mistakes of
// the calling code, never of the user, so they are reported loudly and nothing is pushed.
class RouteError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace tavelo
