#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vek {

// A fresh temporary directory that is the working directory while the object
// lives; the old working directory comes back and the directory goes at the end.
class TempWorkDir {
  public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    std::filesystem::path path() const { return path_; }
    // Files by name in the directory, byte for byte.
    void writeFile(std::string_view name, std::string_view bytes) const;
    std::string readFile(std::string_view name) const;

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Support code lives in vek::test; the fixture is used from both.
namespace test {
using vek::TempWorkDir;
}

}  // namespace vek
