#pragma once
// Text that holds a secret: the common phrase, a state text and its lines, the cue text, code
// strings, a decrypted text, the password shown. Every buffer such a text ever had is wiped
// before it goes back to the heap, when it grows as well as when it dies, and so are the bytes a
// short text keeps inside the object itself. Wiping is the type's job, never a caller's.
//
// Convert to std::string_view to pass one on; never to std::string, whose copy nobody wipes.

#include "secure_wipe.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

template <class T>
struct WipingAllocator {
    using value_type = T;

    WipingAllocator() noexcept = default;
    template <class U>
    WipingAllocator(const WipingAllocator<U>&) noexcept {} // rebinding, as containers need

    T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept
    {
        SecureWipe(p, n * sizeof(T));
        std::allocator<T>{}.deallocate(p, n);
    }

    friend bool operator==(const WipingAllocator&, const WipingAllocator&) noexcept { return true; }
};

using WipedString = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

class SecretString : public WipedString {
public:
    using WipedString::WipedString;
    SecretString() noexcept = default;
    SecretString(const WipedString& text) : WipedString(text) {}
    SecretString(WipedString&& text) noexcept : WipedString(std::move(text)) {}
    explicit SecretString(std::string_view text) : WipedString(text) {}
    SecretString(const SecretString&) = default;
    SecretString(SecretString&&) noexcept = default;
    SecretString& operator=(const SecretString&) = default;
    SecretString& operator=(SecretString&&) noexcept = default;
    SecretString& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    SecretString& operator=(const char* text)
    {
        assign(text);
        return *this;
    }

    // A short text lives inside the object and a moved-from one keeps its old bytes there; the
    // heap buffer of a long one is the allocator's to wipe when it frees it.
    ~SecretString()
    {
        // std::less orders any two pointers; the built-in comparison is unspecified across objects.
        const auto* self = reinterpret_cast<const char*>(this);
        if (!std::less<const char*>{}(data(), self) && std::less<const char*>{}(data(), self + sizeof(*this)))
            SecureWipe(data(), capacity());
    }

    std::string_view View() const noexcept { return {data(), size()}; }

    // Comparing with a plain string needs no copy of either. (A template, so that a literal
    // still finds the standard comparison instead of an ambiguous pair.)
    template <class Plain>
        requires std::same_as<Plain, std::string>
    friend bool operator==(const SecretString& secret, const Plain& plain) noexcept
    {
        return secret.View() == std::string_view(plain);
    }
};

// Bytes that may be a secret text, such as a message found in a picture.
using SecretBytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

inline bool operator==(const SecretBytes& secret, const std::vector<std::uint8_t>& plain) noexcept
{
    return std::equal(secret.begin(), secret.end(), plain.begin(), plain.end());
}

// A list of secrets: the list's own buffer holds the bytes of short texts, so it is wiped too.
using SecretLines = std::vector<SecretString, WipingAllocator<SecretString>>;

} // namespace velmoran
