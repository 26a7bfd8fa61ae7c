#pragma once
// The ordered lines of the state text. A line holding "=" is a pair: the name before the first
// "=", the value after it (which may hold further "=").

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

class StateList {
public:
    // The value of the first pair whose name matches, ignoring ASCII letter case; "" when no
    // pair matches, which cannot be told apart from an empty value.
    std::string Lookup(std::string_view name) const;

    // Every line followed by CR LF, the last one too.
    std::string Text() const;
    // Replaces all lines by those of text, split at CR LF, LF or CR. A final line break does
    // not start another line.
    void SetText(std::string_view text);

    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() noexcept { lines_.clear(); }
    const std::vector<std::string>& Lines() const noexcept { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace velmoran
