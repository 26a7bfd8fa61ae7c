// Every block handed back through operator delete is searched for the planted secret before it
// is freed. The replacements serve every form of new and delete, so that a sanitizer sees
// matching pairs.

#include "freed_memory_probe.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace {

// These three are the state of the one living probe; a null pointer here means none is armed.
// Their initialisers are constant, so operator delete can read them even while other static
// objects are still being set up.
std::atomic<const char*> planted{nullptr};
std::atomic<std::size_t> planted_size{0};
std::atomic<int> sightings{0};

// Counts a block once, however often the secret occurs in it, and only if the secret is there in
// full. The search covers the usable size because many forms of delete are not told the size.
// Nothing here may use new or delete, or Release would call itself.
void Inspect(void* block) noexcept
{
    const char* needle = planted.load();
    const std::size_t needle_size = planted_size.load();
    if (block == nullptr || needle == nullptr)
        return;
    if (memmem(block, malloc_usable_size(block), needle, needle_size) != nullptr)
        sightings.fetch_add(1);
}

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, which would look like exhaustion, so an empty request takes one
    // byte.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    // Rounded up to a multiple of the alignment, as aligned_alloc may demand: 100 bytes at 64
    // become 128. Size 0 stays 0 and takes one whole alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* block = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return block;
    throw std::bad_alloc();
}

void Release(void* block) noexcept
{
    // The search must come before free, after which the block may not be read.
    Inspect(block);
    std::free(block);
}

} // namespace

namespace velmoran::testing {

FreedMemoryProbe::FreedMemoryProbe(std::string_view secret)
{
    sightings.store(0);
    // The pointer is stored last, since it arms Inspect, which reads it first and then relies on
    // the size.
    planted_size.store(secret.size());
    planted.store(secret.data());
}

// Disarms the search, so the secret's storage need only last until here.
FreedMemoryProbe::~FreedMemoryProbe() { planted.store(nullptr); }

int FreedMemoryProbe::Sightings() const noexcept { return sightings.load(); }

} // namespace velmoran::testing

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
