#pragma once
// The ordered lines of the state text. A line holding "=" is a pair: the name before the first
// "=", the value after it (which may hold further "="). The lines hold the common phrase and the
// code strings, so every copy of them is a SecretString.

#include <string_view>
#include <vector>

#include "secret_string.h"

namespace velmoran {

class StateList {
public:
    // The value of the first pair whose name matches, ignoring ASCII letter case; "" when no
    // pair matches, which cannot be told apart from an empty value.
    SecretString Lookup(std::string_view name) const;

    // Every line followed by CR LF, the last one too.
    SecretString Text() const;
    // Replaces all lines by those of text, split at CR LF, LF or CR. A final line break does
    // not start another line.
    void SetText(std::string_view text);

    void Add(std::string_view line) { lines_.emplace_back(line); }
    void Clear() noexcept { lines_.clear(); }
    const SecretLines& Lines() const noexcept { return lines_; }

private:
    SecretLines lines_;
};

} // namespace velmoran
