#pragma once

#include <bitset>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// The optional libraries, each opened only where it is first used: most runs
// play no melody and read no package, and a library loaded at start costs
// every start.
enum class Library { Sound, Zip, Sqlite, Zstd, Speech };
inline constexpr std::size_t libraryCount = 5;

// An opened library; it stays in the process once opened, whatever becomes
// of this handle, since the sound server's plugins that libasound loads in
// turn leave threads and exit handlers behind.
class LoadedLibrary {
  public:
    explicit LoadedLibrary(void* handle) : handle_(handle) {}
    LoadedLibrary(LoadedLibrary&& other) noexcept;
    LoadedLibrary& operator=(LoadedLibrary&&) = delete;
    LoadedLibrary(const LoadedLibrary&) = delete;
    ~LoadedLibrary();

    // False when the library has no such call.
    template <typename Function>
    bool find(const char* symbol, Function& function) const
    {
        function = reinterpret_cast<Function>(address(symbol));
        return function != nullptr;
    }
    // Where the dynamic loader found it.
    std::string path() const;

  private:
    void* address(const char* symbol) const;

    void* handle_;
};

// The one door to the optional libraries, under the file names the build
// found. A test makes any of them missing, as on a machine without it.
class LibraryLoader {
  public:
    LibraryLoader() = default;
    static LibraryLoader without(std::initializer_list<Library> missing);

    // Nothing when the library is not installed (or was not found by the build).
    std::optional<LoadedLibrary> open(Library library) const;

    // "libzip.so.4"; empty when the build did not find the library.
    static std::string_view fileName(Library library);
    // The Debian package to install for it, named after the soname
    // ("libzip4"), or the development package the build lacked ("libzip-dev").
    static std::string_view debianPackage(Library library);

  private:
    std::bitset<libraryCount> missing_;
};

}  // namespace vek
