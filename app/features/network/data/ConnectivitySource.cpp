#include "ConnectivitySource.h"

namespace tavelo {

ConnectivitySource::~ConnectivitySource() = default;

} // namespace tavelo
