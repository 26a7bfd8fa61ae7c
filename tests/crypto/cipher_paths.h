#pragma once
// Every way a block can go through our ciphers: Rijndael on each engine, Twofish and Serpent,
// each either one block per call (the base class's loop over EncryptECB) or in groups
// (the cipher's own multi-block code). The chaining modes of a one-block path also see one
// block per call. A table of published answers or a differential test runs over all of them.
#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace velmoran::test {

enum class CipherKind { Rijndael, Twofish, Serpent };

// A block cipher is destroyed through TCipher, whose destructor is the public one.
struct DestroyAsCipher {
    void operator()(TCipher* cipher) const { delete cipher; }
};
using CipherPointer = std::unique_ptr<TBlockCipher128, DestroyAsCipher>;

// Passes one block per call to the cipher it wraps: the multi-block operations and the
// batched modes fall back to the base class's block-by-block loop.
class OneBlockAtATime final : public TBlockCipher128 {
public:
    explicit OneBlockAtATime(CipherPointer inner) : Inner(std::move(inner)) {}
    ~OneBlockAtATime() override { Inner->Wipe(); }

    int Id() const override { return Inner->Id(); }
    std::string Algorithm() const override { return Inner->Algorithm(); }
    int MaxKeySize() const override { return Inner->MaxKeySize(); }
    void Wipe() override
    {
        Inner->Wipe();
        TBlockCipher128::Wipe();
    }
    void EncryptECB(const void* in_block, void* out_block) const override
    {
        RequireReady();
        Inner->EncryptECB(in_block, out_block);
    }
    void DecryptECB(const void* in_block, void* out_block) const override
    {
        RequireReady();
        Inner->DecryptECB(in_block, out_block);
    }

protected:
    void ExpandKey(const void* key, std::uint32_t size_bits) override { Inner->Init(key, size_bits); }

private:
    CipherPointer Inner;
};

struct CipherPath {
    CipherKind kind;
    TRijndaelEngine engine; // Rijndael only
    bool grouped;

    std::string Name() const
    {
        std::string name = kind == CipherKind::Rijndael ? (engine == TRijndaelEngine::Portable
                                                                ? "RijndaelPortable"
                                                                : "RijndaelAesInstructions")
                           : kind == CipherKind::Twofish ? "Twofish"
                                                         : "Serpent";
        return name + (grouped ? "_Grouped" : "_OneBlockAtATime");
    }

    bool Available() const { return kind != CipherKind::Rijndael || TRijndael::EngineAvailable(engine); }

    // The bare cipher of this kind and engine, without the grouping of the path.
    CipherPointer MakeBare() const
    {
        switch (kind) {
        case CipherKind::Rijndael: return CipherPointer(new TRijndael(engine));
        case CipherKind::Twofish: return CipherPointer(new TTwofish());
        case CipherKind::Serpent: return CipherPointer(new TSerpent());
        }
        return nullptr;
    }

    CipherPointer Make() const
    {
        CipherPointer bare = MakeBare();
        if (grouped)
            return bare;
        return CipherPointer(new OneBlockAtATime(std::move(bare)));
    }
};

inline void PrintTo(const CipherPath& path, std::ostream* out)
{
    *out << path.Name();
}

inline std::vector<CipherPath> AllCipherPaths()
{
    std::vector<CipherPath> paths;
    const CipherPath engines[] = {
        {CipherKind::Rijndael, TRijndaelEngine::Portable, false},
        {CipherKind::Rijndael, TRijndaelEngine::AesInstructions, false},
        {CipherKind::Twofish, TRijndaelEngine::Portable, false},
        {CipherKind::Serpent, TRijndaelEngine::Portable, false},
    };
    for (CipherPath path : engines) {
        for (bool grouped : {false, true}) {
            path.grouped = grouped;
            paths.push_back(path);
        }
    }
    return paths;
}

inline std::string CipherPathName(const ::testing::TestParamInfo<CipherPath>& info)
{
    return info.param.Name();
}

// A suite over the paths: the cases of an engine this processor lacks are skipped, never passed.
class CipherPathTest : public ::testing::TestWithParam<CipherPath> {
protected:
    void SetUp() override
    {
        if (!GetParam().Available())
            GTEST_SKIP() << "this processor has no AES instructions";
    }
};

} // namespace velmoran::test
