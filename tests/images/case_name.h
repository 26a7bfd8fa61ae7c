#pragma once
// Readable names for the cases of a parameterised suite, so that one case can be run by name
// (GoogleTest and ctest would otherwise name it by its bytes, which change with every build).

#include <cctype>
#include <string>
#include <string_view>

namespace velmoran::test {

// Letters and digits kept, everything else becomes "_": names may hold nothing else.
inline std::string CaseName(std::string_view text)
{
    std::string name;
    for (const char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace velmoran::test
