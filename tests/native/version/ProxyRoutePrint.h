#pragma once
// Routes as test failures name them: "DIRECT" or the proxy's address.
#include <ostream>
#include <string>

#include "version/ProxyRoutes.h"

namespace kd::version {

inline void PrintTo(const ProxyRoute& r, std::ostream* os) { *os << (r.direct ? std::string("DIRECT") : r.ProxyAddress()); }

}  // namespace kd::version
