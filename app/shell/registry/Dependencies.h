#pragma once

namespace tavelo {

// Registers every repository and controller recipe on sl(), in the order below; creates nothing.
// Called exactly once, by start-up.
void initDependencies();

} // namespace tavelo
