// One password computation with all 110 checkbox cues ticked and no stored codes (110 code
// derivations and the digest of the cue text: 111 digests) beside the 111 bare digests of the
// same texts, timed alternately in the same run.
#include "../crypto/paired_measure.h"
#include "cue_catalogue.h"
#include "cue_text.h"
#include "key_block.h"
#include "sha512.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

void BM_PasswordAllCuesTicked_VsBareDigests(benchmark::State& state)
{
    std::vector<velmoran::CueSnapshot> cues;
    for (const velmoran::CuePageControl* control : velmoran::CueCatalogue())
        cues.push_back({control->name, control->Kind(), true,
                        control->Kind() == velmoran::CueKind::SpinEdit ? std::to_string(control->value) : ""});
    const velmoran::StateList no_codes;
    std::array<std::uint8_t, 64> key{};

    std::vector<std::string> bare_texts;
    for (const velmoran::CueSnapshot& cue : cues) {
        if (cue.kind == velmoran::CueKind::Checkbox)
            bare_texts.push_back(cue.name);
    }
    bare_texts.emplace_back(velmoran::AssembleCueText("pinecone", std::nullopt, cues, no_codes).View());

    velmoran::bench::ReportCallTime(
        state,
        [&] {
            velmoran::HashPhraseToKey(velmoran::AssembleCueText("pinecone", std::nullopt, cues, no_codes), key);
            benchmark::DoNotOptimize(key);
        },
        [&] {
            for (const std::string& text : bare_texts) {
                velmoran::TSha512 hash;
                hash.Init();
                hash.UpdateText(text);
                hash.Final(key.data());
                benchmark::DoNotOptimize(key);
            }
        });
    state.SetLabel("ref = 111 bare TSha512 digests");
}

BENCHMARK(BM_PasswordAllCuesTicked_VsBareDigests)->Unit(benchmark::kMicrosecond);

} // namespace
