// The stego engine on a 6000 x 4000 picture, per pixel touched:
// - the floor: one plain pass that reads and rewrites every pixel;
// Every ratio is the median of the ratios of alternating rounds, with its quartiles.
// - Naive insert and extract of a message filling the capacity, beside that floor ("x_floor"
//   is engine time / floor time per pixel; the goal is 4 at most);
// - Random X insert and extract at 1 %, 10 % and 70 % of the pixels beside the straightforward
//   walk ("speedup" = straightforward time / engine time; the goal is 3 at least at 70 %), both
//   checked to give the same pixels and the same message;
// - hiding by ±1 beside hiding by flips, with the same walk and message ("x_flip" = ±1 time /
//   flip time), for Naive at the whole capacity and Random X at 70 % of the pixels;
// - an extraction over a picture that holds no message, beside the copy of the picture that
//   the workflow makes for every attempt, for the usual and for the unlucky length field.

#include "bench_picture.h"
#include "naive_stegano.h"
#include "paired_timing.h"
#include "random_x_stegano.h"
#include "straightforward_walk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace velmoran::bench {
namespace {

constexpr std::int64_t FramePixels(std::int64_t length)
{
    return 17 + 3 * length;
}

std::vector<std::uint8_t> RandomMessage(std::size_t length)
{
    std::mt19937 rng(7);
    std::vector<std::uint8_t> message(length);
    for (std::uint8_t& b : message)
        b = static_cast<std::uint8_t>(rng());
    return message;
}

std::array<std::uint8_t, 64> BenchKey()
{
    std::array<std::uint8_t, 64> key{};
    std::mt19937 rng(64);
    for (std::uint8_t& b : key)
        b = static_cast<std::uint8_t>(rng());
    return key;
}

// Zero, but the compiler cannot know: the floor pass really reads and rewrites every pixel
// and leaves a hidden message in place.
volatile std::uint32_t floorFlip = 0;

void FloorPass(BenchPicture& picture)
{
    const std::uint32_t flip = floorFlip;
    for (Pixel32& pixel : picture.Pixels())
        pixel ^= flip;
    benchmark::ClobberMemory();
}

void BM_Floor(benchmark::State& state)
{
    BenchPicture picture;
    double seconds = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        FloorPass(picture);
        seconds += ThreadSeconds() - start;
    }
    state.counters["ns/px"] =
        seconds / static_cast<double>(BenchPicture::PixelCount * state.iterations()) * 1e9;
}

void BM_NaiveInsert(benchmark::State& state)
{
    BenchPicture picture;
    const std::vector<std::uint8_t> message =
        RandomMessage(static_cast<std::size_t>(TNaiveStegano(picture.Bitmap()).Capacity() - 8));
    const RoundTimes t = ReportPerPixel(
        state, FramePixels(static_cast<std::int64_t>(message.size())),
        [&] { TNaiveStegano(picture.Bitmap()).Insert(message, MessageKind::Plaintext); },
        [&] { FloorPass(picture); });
    ReportRatio(state, "x_floor", RoundRatios(t.ours, t.reference));
}

void BM_NaiveExtract(benchmark::State& state)
{
    BenchPicture picture;
    const std::vector<std::uint8_t> message =
        RandomMessage(static_cast<std::size_t>(TNaiveStegano(picture.Bitmap()).Capacity() - 8));
    TNaiveStegano(picture.Bitmap()).Insert(message, MessageKind::Plaintext);
    ExtractedMessage found;
    const RoundTimes t = ReportPerPixel(
        state, FramePixels(static_cast<std::int64_t>(message.size())),
        [&] {
            found = TNaiveStegano(picture.Bitmap()).Extract();
            benchmark::DoNotOptimize(found.bytes.data());
        },
        [&] { FloorPass(picture); });
    ReportRatio(state, "x_floor", RoundRatios(t.ours, t.reference));
    if (found.bytes != message)
        state.SkipWithError("Naive extraction lost the message");
}

// Length of a message whose frame touches `percent` % of the pixels, within the capacity.
std::size_t LengthFor(int percent, std::int32_t capacity)
{
    const std::int64_t pixels = BenchPicture::PixelCount * percent / 100;
    return static_cast<std::size_t>(std::min<std::int64_t>((pixels - 17) / 3, capacity - 8));
}

void BM_RandomXInsert(benchmark::State& state)
{
    const auto key = BenchKey();
    BenchPicture ours;
    BenchPicture reference(ours);
    const std::size_t length = LengthFor(static_cast<int>(state.range(0)), TRandomXStegano(ours.Bitmap(), key.data()).Capacity());
    const std::vector<std::uint8_t> message = RandomMessage(length);
    const RoundTimes t = ReportPerPixel(
        state, FramePixels(static_cast<std::int64_t>(length)),
        [&] {
            TRandomXStegano engine(ours.Bitmap(), key.data());
            engine.ClearMarks();
            engine.Insert(message, MessageKind::Plaintext);
        },
        [&] { StraightforwardWalk(reference.Bitmap(), key.data()).Insert(message, MessageKind::Plaintext); });
    ReportRatio(state, "speedup", RoundRatios(t.reference, t.ours));
    if (ours.Pixels() != reference.Pixels())
        state.SkipWithError("engine and straightforward walk wrote different pixels");
}

void BM_RandomXExtract(benchmark::State& state)
{
    const auto key = BenchKey();
    BenchPicture picture;
    const std::int32_t capacity = TRandomXStegano(picture.Bitmap(), key.data()).Capacity();
    const std::vector<std::uint8_t> message = RandomMessage(LengthFor(static_cast<int>(state.range(0)), capacity));
    TRandomXStegano(picture.Bitmap(), key.data()).Insert(message, MessageKind::Plaintext);
    ExtractedMessage ours;
    std::vector<std::uint8_t> reference;
    const RoundTimes t = ReportPerPixel(
        state, FramePixels(static_cast<std::int64_t>(message.size())),
        [&] {
            TRandomXStegano engine(picture.Bitmap(), key.data());
            engine.ClearMarks();
            ours = engine.Extract();
            benchmark::DoNotOptimize(ours.bytes.data());
        },
        [&] {
            reference = StraightforwardWalk(picture.Bitmap(), key.data()).Extract(capacity);
            benchmark::DoNotOptimize(reference.data());
        });
    ReportRatio(state, "speedup", RoundRatios(t.reference, t.ours));
    if (ours.bytes != message || reference != message)
        state.SkipWithError("a walk lost the message");
}

template <class MakeEngine>
void PlusMinusOneBesideFlip(benchmark::State& state, std::size_t length, MakeEngine makeEngine)
{
    BenchPicture ours;
    BenchPicture reference(ours);
    const std::vector<std::uint8_t> message = RandomMessage(length);
    const RoundTimes t = ReportPerPixel(
        state, FramePixels(static_cast<std::int64_t>(length)),
        [&] {
            const auto engine = makeEngine(ours.Bitmap());
            engine->ChangeBitsBy(BitChange::PlusMinusOne);
            engine->Insert(message, MessageKind::Plaintext);
        },
        [&] { makeEngine(reference.Bitmap())->Insert(message, MessageKind::Plaintext); });
    ReportRatio(state, "x_flip", RoundRatios(t.ours, t.reference));
}

void BM_NaiveInsertPlusMinusOne(benchmark::State& state)
{
    BenchPicture picture;
    PlusMinusOneBesideFlip(state, static_cast<std::size_t>(TNaiveStegano(picture.Bitmap()).Capacity() - 8),
                           [](WorkingBitmap& bitmap) { return std::make_unique<TNaiveStegano>(bitmap); });
}

void BM_RandomXInsertPlusMinusOne(benchmark::State& state)
{
    const auto key = BenchKey();
    BenchPicture picture;
    const std::size_t length = LengthFor(70, TRandomXStegano(picture.Bitmap(), key.data()).Capacity());
    PlusMinusOneBesideFlip(state, length, [&key](WorkingBitmap& bitmap) {
        auto engine = std::make_unique<TRandomXStegano>(bitmap, key.data());
        engine->ClearMarks();
        return engine;
    });
}

// Sets the length field of a picture without a message, as `engine` reads it, to `length`.
void ForgeLengthField(TStegano& engine, std::uint32_t firstKeyWord, std::uint32_t length)
{
    const std::uint32_t stored = length ^ firstKeyWord;
    for (int i = 0; i < 8; ++i) {
        Pixel32* pixel = engine.NextPixel();
        *pixel = WriteGroup(*pixel, static_cast<std::uint8_t>(stored >> (3 * i)));
    }
}

// One attempt of the workflow on a picture without a message, beside the copy of the picture
// the workflow makes first ("x_copy" = engine time / copy time). Argument 0: the usual case, a
// length field above the capacity, so only length and kind are read. Argument 1: the unlucky
// case (a chance of capacity / 2^24), a length equal to the capacity, read to the checksum.
template <class MakeEngine>
void NoMessage(benchmark::State& state, std::uint32_t firstKeyWord, MakeEngine makeEngine)
{
    BenchPicture picture;
    const std::int32_t capacity = makeEngine(picture.Bitmap())->Capacity();
    ForgeLengthField(*makeEngine(picture.Bitmap()), firstKeyWord,
                     state.range(0) == 0 ? 0xFFFFFFu : static_cast<std::uint32_t>(capacity));
    std::vector<Pixel32> copy(picture.Pixels().size());
    bool found = false;
    const RoundTimes t = MeasureRounds(
        state, 1,
        [&] {
            const ExtractedMessage extracted = makeEngine(picture.Bitmap())->Extract();
            found = found || !extracted.bytes.empty();
        },
        [&] {
            std::memcpy(copy.data(), picture.Pixels().data(), copy.size() * sizeof(Pixel32));
            benchmark::ClobberMemory();
        });
    if (found)
        state.SkipWithError("found a message in a picture without one");
    state.counters["us/attempt"] = Median(t.ours) * 1e6;
    state.counters["copy_us"] = Median(t.reference) * 1e6;
    ReportRatio(state, "x_copy", RoundRatios(t.ours, t.reference));
}

void BM_NaiveExtractNoMessage(benchmark::State& state)
{
    NoMessage(state, 0, [](WorkingBitmap& bitmap) { return std::make_unique<TNaiveStegano>(bitmap); });
}

void BM_RandomXExtractNoMessage(benchmark::State& state)
{
    const auto key = BenchKey();
    NoMessage(state, Xorshift128(key.data() + 32).Next(), [&key](WorkingBitmap& bitmap) {
        auto engine = std::make_unique<TRandomXStegano>(bitmap, key.data());
        engine->ClearMarks();
        return engine;
    });
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveExtract)->Unit(benchmark::kMillisecond);
// Cases whose round outlasts half the default measuring time get a count of rounds: without
// one they would run once or twice, and a median of one round is no median.
BENCHMARK(BM_RandomXInsert)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomXExtract)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomXInsert)->Arg(10)->Arg(70)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomXExtract)->Arg(10)->Arg(70)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveInsertPlusMinusOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomXInsertPlusMinusOne)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveExtractNoMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomXExtractNoMessage)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomXExtractNoMessage)->Arg(1)->Iterations(7)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmoran::bench
