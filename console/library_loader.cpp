/*
 * Opens optional shared libraries at run time and looks up their calls. LibraryLoader takes the
 * soname from a table indexed by the Library enum and hands the dlopen handle to a LoadedLibrary,
 * which owns it from then on. A library that cannot be opened is an empty optional, not an error.
 */
#include "console/library_loader.hpp"

#include "library_sonames.hpp"

#include <array>
#include <dlfcn.h>
#include <link.h>

namespace vek {

namespace {

// In the order of the enum Library, whose values are the indexes.
constexpr std::array<sonames::Found, libraryCount> known = {
    sonames::sound, sonames::zip, sonames::sqlite, sonames::zstd, sonames::speech};

const sonames::Found& knownOf(Library library)
{
    return known.at(static_cast<std::size_t>(library));
}

}  // namespace

LoadedLibrary::LoadedLibrary(LoadedLibrary&& other) noexcept : handle_(other.handle_)
{
    // Only one of the two may close the handle.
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
    // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_NODELETE
    // keeps the code mapped after dlclose.
    void* const handle = dlopen(knownOf(library).soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) return std::nullopt;
    return std::optional<LoadedLibrary>(std::in_place, handle);
}

std::string_view LibraryLoader::fileName(Library library)
{
    return knownOf(library).soname;
}

std::string_view LibraryLoader::debianPackage(Library library)
{
    return knownOf(library).package;
}

}  // namespace vek
