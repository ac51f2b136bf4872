#include "console/library_loader.hpp"

#include "console/ascii.hpp"
#include "library_sonames.hpp"

#include <array>
#include <dlfcn.h>
#include <link.h>

namespace vek {

namespace {

struct KnownLibrary {
    const char* soname;
    std::string_view development;  // for a build that did not find it
};

constexpr std::array<KnownLibrary, libraryCount> known = {{
    {sonames::sound, "libasound2-dev"},
    {sonames::zip, "libzip-dev"},
    {sonames::sqlite, "libsqlite3-dev"},
    {sonames::zstd, "libzstd-dev"},
    {sonames::speech, "libespeak-ng-dev"},
}};

const KnownLibrary& knownOf(Library library)
{
    return known.at(static_cast<std::size_t>(library));
}

}  // namespace

LoadedLibrary::LoadedLibrary(LoadedLibrary&& other) noexcept : handle_(other.handle_)
{
    other.handle_ = nullptr;
}

LoadedLibrary::~LoadedLibrary()
{
    if (handle_ != nullptr) dlclose(handle_);
}

void* LoadedLibrary::address(const char* symbol) const
{
    return dlsym(handle_, symbol);
}

std::string LoadedLibrary::path() const
{
    link_map* map = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};
    return map->l_name;
}

LibraryLoader LibraryLoader::without(std::initializer_list<Library> missing)
{
    LibraryLoader loader;
    for (const Library library : missing)
        loader.missing_.set(static_cast<std::size_t>(library));
    return loader;
}

std::optional<LoadedLibrary> LibraryLoader::open(Library library) const
{
    const std::string_view name = fileName(library);
    if (name.empty() || missing_.test(static_cast<std::size_t>(library))) return std::nullopt;
    void* const handle = dlopen(knownOf(library).soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) return std::nullopt;
    return std::optional<LoadedLibrary>(std::in_place, handle);
}

std::string_view LibraryLoader::fileName(Library library)
{
    return knownOf(library).soname;
}

std::string LibraryLoader::debianPackage(Library library)
{
    const std::string_view soname = fileName(library);
    return soname.empty() ? std::string(knownOf(library).development) : debianPackageOf(soname);
}

std::string debianPackageOf(std::string_view soname)
{
    const std::size_t so = soname.find(".so");
    if (so == std::string_view::npos) return std::string(soname);
    const std::string_view stem = soname.substr(0, so);
    std::string_view version = soname.substr(so + 3);
    if (version.starts_with('.')) version.remove_prefix(1);
    std::string package(stem);
    for (char& c : package)
        c = lowerAscii(c);
    if (version.empty()) return package;
    // A digit at the end of the name keeps apart from the version.
    if (isAsciiDigit(package.back())) package += '-';
    return package + std::string(version);
}

}  // namespace vek
