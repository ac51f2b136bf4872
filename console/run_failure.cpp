/*
 * Gives each failure kind a fixed string literal, so what() allocates nothing and its pointer
 * stays valid.
 */
#include "console/run_failure.hpp"

namespace vek {

const char* RunFailure::what() const noexcept
{
    switch (kind_) {
    case FailureKind::NotFound:
        return "not found";
    case FailureKind::PermissionDenied:
        return "permission denied";
    case FailureKind::Other:
        break;
    }
    return "failure";
}

}  // namespace vek
