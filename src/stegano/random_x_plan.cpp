#include "random_x_plan.h"

#include "capacity.h"
#include "locality_order.h"
#include "remainder32.h"
#include "stegano.h"
#include "thread_priority.h"
#include "visited_flags.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace velmoran {

namespace {

using random_x_walk::Lookahead;
using random_x_walk::MaxStretch;
using random_x_walk::MessageStretch;

constexpr std::size_t SeedSize = 16;

// A picture without pixels has no walk at all; its divisor only has to be valid.
std::uint32_t Divisor(int size)
{
    return size > 0 ? static_cast<std::uint32_t>(size) : 1u;
}

// The pixels of a picture whose places fit in 32 bits, else 0: nothing is planned for it.
std::size_t PlannablePixels(int width, int height)
{
    if (width <= 0 || height <= 0 || std::bit_width(Divisor(width) - 1) + std::bit_width(Divisor(height) - 1) > 32)
        return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// The stretches an extraction of the longest message the picture holds reads after the length
// and kind fields, as far as the budget reaches.
std::vector<std::size_t> StretchSchedule(std::size_t pixelCount, std::size_t budgetEntries)
{
    const auto longest = static_cast<std::size_t>(
        TStegano::PixelsPerRun / TStegano::BytesPerRun *
        static_cast<std::size_t>(CapacityFraction(static_cast<std::int64_t>(pixelCount), 21, 90)));
    const std::size_t planned = std::min(longest, budgetEntries);
    std::vector<std::size_t> schedule;
    std::size_t walked = 0;
    while (pixelCount > 0) {
        const std::size_t stretch = MessageStretch(pixelCount, walked);
        if (walked + stretch > planned)
            break;
        schedule.push_back(stretch);
        walked += stretch;
    }
    return schedule;
}

// Hands the whole pages inside [begin, begin + bytes) back to the system; they read as zero if
// they are touched again. Nothing is unmapped, so a thread still writing there does no harm.
void ReleasePages(void* begin, std::size_t bytes) noexcept
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

} // namespace

void RandomXPlan::WalkState::Wipe() noexcept
{
    columns.Wipe();
    rows.Wipe();
}

// What the drawing thread works on. A stretch, and the start, belong to the thread until they
// are published, and are only read after that. All of its memory is taken before it is handed
// to the drawing thread (see Drawer).
struct RandomXPlan::Drawing {
    Drawing(int width, int height, unsigned columnBits, const std::uint8_t key[64], std::size_t budgetBytes);
    ~Drawing();

    void Draw();
    // Takes the next `count` pixels of the walk into places and buckets; nothing when stopped.
    std::optional<std::size_t> Gather(std::size_t count);
    Try DrawTry(Xorshift128& columns, Xorshift128& rows) const noexcept;
    void Publish(std::uint32_t steps) noexcept;
    void End() noexcept;
    std::size_t Published() const noexcept { return published.load(std::memory_order_acquire) / 2; }
    // Lets go of the drawing for its plan or for the drawing thread; true for the last to let go,
    // who destroys it.
    bool LetGo() noexcept { return holders.fetch_sub(1, std::memory_order_acq_rel) == 1; }

    const std::uint32_t width;
    const std::size_t pixelCount;
    const unsigned columnBits;
    const Remainder32 columnOf;
    const Remainder32 rowOf;
    const std::vector<std::size_t> schedule; // the pixels each stretch is asked for
    const std::size_t entryCount;            // of all stretches
    VisitedFlags flags;
    LocalityOrder order;
    std::unique_ptr<std::uint32_t[]> places;
    std::unique_ptr<std::uint32_t[]> buckets;
    WalkState state;
    WalkState start;
    std::unique_ptr<Stretch[]> stretches;
    std::unique_ptr<Entry[]> entries; // of every stretch, one after the other
    // Steps drawn, times two, plus one once the drawing has ended: step 1 is the start, step
    // 1 + k stretch k.
    std::atomic<std::uint32_t> published{0};
    std::atomic<bool> stop{false};
    std::atomic<int> holders{2};  // the plan and the drawing thread
    Drawing* nextDrawn = nullptr; // in the Drawer's list of drawings to destroy
};

// The thread that draws plans, one at a time, and lives as long as the process. It runs at the
// lowest priority, so it must never take a lock another thread waits for: left without a
// processor while holding it, it would hold up that thread. It therefore
// neither allocates nor frees, nor ends: whatever a drawing needs is made before it is handed
// over, and a drawing the thread lets go of last is destroyed by the next plan's thread.
class RandomXPlan::Drawer {
public:
    static Drawer& Instance()
    {
        static Drawer* const drawer = new Drawer; // never destroyed: its thread never ends
        return *drawer;
    }

    // Has the drawing drawn next, in place of one still waiting, which is drawn no more.
    void Queue(Drawing* drawing) noexcept
    {
        DestroyLetGo();
        if (Drawing* replaced = next_.exchange(drawing, std::memory_order_acq_rel))
            Skip(replaced);
        queued_.fetch_add(1, std::memory_order_release);
        queued_.notify_one();
    }

    // The plan lets go of its drawing; one still waiting is drawn no more.
    void Withdraw(Drawing* drawing) noexcept
    {
        Drawing* waiting = drawing;
        if (next_.compare_exchange_strong(waiting, nullptr, std::memory_order_acq_rel))
            drawing->LetGo(); // for the thread, which will not see it
        if (drawing->LetGo())
            delete drawing;
        DestroyLetGo();
    }

private:
    Drawer()
    {
        std::thread([this] { Run(); }).detach();
    }

    [[noreturn]] void Run() noexcept
    {
        NiceThisThreadTo(kNicest);
        std::uint32_t seen = 0;
        for (;;) {
            queued_.wait(seen, std::memory_order_acquire);
            seen = queued_.load(std::memory_order_acquire);
            while (Drawing* drawing = next_.exchange(nullptr, std::memory_order_acq_rel)) {
                drawing->Draw();
                if (drawing->LetGo())
                    Bury(drawing);
            }
        }
    }

    void Skip(Drawing* drawing) noexcept
    {
        drawing->End();
        if (drawing->LetGo())
            delete drawing;
    }

    // Without a lock: pushes the drawing on the list of drawings to destroy.
    void Bury(Drawing* drawing) noexcept
    {
        Drawing* head = letGo_.load(std::memory_order_relaxed);
        do
            drawing->nextDrawn = head;
        while (!letGo_.compare_exchange_weak(head, drawing, std::memory_order_release, std::memory_order_relaxed));
    }

    void DestroyLetGo() noexcept
    {
        Drawing* drawing = letGo_.exchange(nullptr, std::memory_order_acquire);
        while (drawing != nullptr)
            delete std::exchange(drawing, drawing->nextDrawn);
    }

    std::atomic<Drawing*> next_{nullptr};
    std::atomic<std::uint32_t> queued_{0};
    std::atomic<Drawing*> letGo_{nullptr};
};

RandomXPlan::Drawing::Drawing(int width, int height, unsigned columnBits, const std::uint8_t key[64],
                              std::size_t budgetBytes)
    : width(Divisor(width)),
      pixelCount(PlannablePixels(width, height)),
      columnBits(columnBits),
      columnOf(Divisor(width)),
      rowOf(Divisor(height)),
      schedule(StretchSchedule(pixelCount, budgetBytes / sizeof(Entry))),
      entryCount(std::reduce(schedule.begin(), schedule.end(), std::size_t{0})),
      flags(pixelCount),
      order(pixelCount, 0),
      places(std::make_unique_for_overwrite<std::uint32_t[]>(std::min(pixelCount, MaxStretch))),
      buckets(std::make_unique_for_overwrite<std::uint32_t[]>(std::min(pixelCount, MaxStretch))),
      stretches(std::make_unique<Stretch[]>(schedule.size())),
      entries(std::make_unique_for_overwrite<Entry[]>(entryCount))
{
    state.columns.Seed(key);
    state.rows.Seed(key + SeedSize);
    if (pixelCount == 0)
        return;
    for (Try& coming : state.ahead)
        coming = DrawTry(state.columns, state.rows);
}

RandomXPlan::Drawing::~Drawing()
{
    state.Wipe();
    start.Wipe();
    for (std::size_t k = 0; k < schedule.size(); ++k)
        stretches[k].end.Wipe();
}

RandomXPlan::Try RandomXPlan::Drawing::DrawTry(Xorshift128& columns, Xorshift128& rows) const noexcept
{
    // Every try advances both generators, the column generator first.
    const std::uint32_t x = columnOf(columns.Next());
    const std::uint32_t y = rowOf(rows.Next());
    const Try drawn{y * width + x, (y << columnBits) | x};
    flags.Prefetch(drawn.index);
    return drawn;
}

void RandomXPlan::Drawing::Draw()
{
    if (pixelCount > 0 && Gather(TStegano::LengthAndKindPixels)) {
        start = state;
        Publish(1);
        Entry* free = entries.get();
        for (std::size_t k = 0; k < schedule.size(); ++k) {
            const std::optional<std::size_t> found = Gather(schedule[k]);
            if (!found)
                break;
            Stretch& stretch = stretches[k];
            stretch.asked = schedule[k];
            stretch.found = *found;
            stretch.entries = free;
            free += *found;
            // Each half of the stretch's positions in neighbourhood order of its own, the lower
            // half first: an engine may read the halves side by side, each into its own part of
            // the groups.
            const std::size_t half = *found / 2;
            order.Arrange(half, [&](std::size_t i) { return buckets[i]; },
                          [&](std::uint32_t at, std::uint32_t i) { stretch.entries[at] = {places[i], i}; });
            order.Arrange(*found - half, [&](std::size_t i) { return buckets[half + i]; },
                          [&](std::uint32_t at, std::uint32_t i) {
                              const auto position = static_cast<std::uint32_t>(half + i);
                              stretch.entries[half + at] = {places[position], position};
                          });
            stretch.end = state;
            Publish(static_cast<std::uint32_t>(k + 2));
            if (*found < schedule[k])
                break;
        }
    }
    End();
}

void RandomXPlan::Drawing::End() noexcept
{
    published.fetch_or(1, std::memory_order_release);
    published.notify_all();
}

std::optional<std::size_t> RandomXPlan::Drawing::Gather(std::size_t count)
{
    // The engine's gathering, try for try, on positions instead of pixels.
    Xorshift128 columns = state.columns;
    Xorshift128 rows = state.rows;
    random_x_walk::GatherPoint at{state.aheadNext, state.visited, state.missStreak, state.confined};
    const std::optional<std::size_t> found = random_x_walk::GatherFree(
        state.ahead, at, flags, pixelCount, count, [&] { return DrawTry(columns, rows); },
        [&](const Try& candidate, std::size_t slot) {
            places[slot] = candidate.place;
            buckets[slot] = order.BucketOf(candidate.index);
        },
        [&] { return stop.load(std::memory_order_relaxed); });
    if (found) {
        state.columns = columns;
        state.rows = rows;
        state.aheadNext = at.next;
        state.visited = at.visited;
        state.missStreak = at.missStreak;
        state.confined = at.confined;
    }
    columns.Wipe();
    rows.Wipe();
    return found;
}

void RandomXPlan::Drawing::Publish(std::uint32_t steps) noexcept
{
    published.store(2 * steps, std::memory_order_release);
}

RandomXPlan::RandomXPlan(int width, int height, const std::uint8_t key[64], std::size_t budgetBytes)
    : width_(width),
      height_(height),
      columnBits_(static_cast<unsigned>(std::bit_width(Divisor(width) - 1))),
      drawing_(new Drawing(width, height, columnBits_, key, budgetBytes))
{
    Drawer::Instance().Queue(drawing_);
}

RandomXPlan::~RandomXPlan()
{
    Drop();
}

const RandomXPlan::WalkState* RandomXPlan::Start() const noexcept
{
    return drawing_ && drawing_->Published() >= 1 ? &drawing_->start : nullptr;
}

const RandomXPlan::Stretch* RandomXPlan::Drawn(std::size_t k) const noexcept
{
    return drawing_ && drawing_->Published() >= k + 2 ? &drawing_->stretches[k] : nullptr;
}

bool RandomXPlan::CopyFlagsAfter(std::size_t stretches, VisitedFlags& flags) const noexcept
{
    // A drawing that has ended, other than by a stop, which drops the plan, took nothing after
    // its last stretch.
    if (!drawing_)
        return false;
    const std::uint32_t published = drawing_->published.load(std::memory_order_acquire);
    if (published % 2 == 0 || published / 2 != stretches + 1)
        return false;
    flags.CopyFrom(drawing_->flags);
    return true;
}

void RandomXPlan::AwaitDrawing() const noexcept
{
    if (!drawing_)
        return;
    std::uint32_t published = drawing_->published.load(std::memory_order_acquire);
    while (published % 2 == 0) {
        drawing_->published.wait(published, std::memory_order_acquire);
        published = drawing_->published.load(std::memory_order_acquire);
    }
}

void RandomXPlan::Drop() noexcept
{
    if (!drawing_)
        return;
    drawing_->stop.store(true, std::memory_order_relaxed);
    ReleasePages(drawing_->entries.get(), drawing_->entryCount * sizeof(Entry));
    Drawer::Instance().Withdraw(std::exchange(drawing_, nullptr));
}

} // namespace velmoran
