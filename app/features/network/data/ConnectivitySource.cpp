/*
 * Defines the interface's virtual destructor out of line, in this one translation unit.
 */
#include "network/data/ConnectivitySource.h"

namespace tavelo {

ConnectivitySource::~ConnectivitySource() = default;

} // namespace tavelo
