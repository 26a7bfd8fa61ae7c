#pragma once
// A line that must stay on one row of a terminal. A line that reaches the last column wraps, and
// a redraw, which goes back to the start of the row it ends on, would leave the rows above it
// behind. A character takes the columns the C library gives it for the locale the program runs
// in, one where it knows none.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmoran {

// The columns the UTF-8 text takes.
std::size_t ColumnsOf(std::string_view text);

// The line as it is when it takes fewer columns than the terminal has, else its start and its
// end with "..." in place of the middle, one column short of the width; a width of 0 (unknown)
// leaves it as it is.
std::string FittedToColumns(std::string_view line, std::size_t columns);

} // namespace velmoran
