#pragma once

#include <exception>

namespace vek {

enum class FailureKind { NotFound, PermissionDenied, Other };

// What a failing console operation throws instead of returning; the program's
// one handler decides where the dialogue goes on.
class RunFailure : public std::exception {
  public:
    explicit RunFailure(FailureKind kind) : kind_(kind) {}
    FailureKind kind() const { return kind_; }
    const char* what() const noexcept override;

  private:
    FailureKind kind_;
};

// Thrown by endProgram (X, Ctrl-C, end of input): unwinds to main, where the
// destructors give the terminal back.
struct LeaveProgram {};

}  // namespace vek
