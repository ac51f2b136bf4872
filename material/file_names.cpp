#include "material/file_names.hpp"

namespace vek {

std::string unitFileName(std::string_view unitText)
{
    return "FR" + std::string(unitText) + ".DAT";
}

std::string titleListFileName(std::string_view setText)
{
    return "set" + std::string(setText) + ".FRN";
}

}  // namespace vek
