#pragma once

#include "console/run_failure.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vek::fuzz {

// An oracle that does not hold is a finding like a crash: libFuzzer keeps the
// input that led here.
inline void require(bool holds, std::string_view what)
{
    if (holds) return;
    std::fprintf(stderr, "oracle failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// The call must fail as a damaged or unreadable file does.
void requireOtherFailure(auto&& call, std::string_view what)
{
    try {
        call();
    } catch (const RunFailure& failure) {
        require(failure.kind() == FailureKind::Other, what);
        return;
    }
    require(false, what);
}

}  // namespace vek::fuzz
