// textwin's version, written in this one place: the build reads it from here
// for CMake's project version, the Debian package and pkg-config, and the
// tools print it for --version.
#pragma once

namespace textwin {

constexpr char Version[] = "0.2.0";

}  // namespace textwin
