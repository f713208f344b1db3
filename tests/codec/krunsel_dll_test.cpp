// Krunsel.dll as the program binds it: loaded from the test's own folder, every entry
// looked up by name, both names of each function leading to one address.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Krunsel.h"
#include "krunsel_vectors.h"
#include "lz77_oracle.h"

namespace {

// Loads the DLL once for the whole suite and keeps the handle in module_, which Entry and the
// tests all look names up in.
class KrunselDll : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char path[MAX_PATH];
        const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
        ASSERT_GT(n, 0u);
        ASSERT_LT(n, DWORD(MAX_PATH));
        std::string dll(path, n);
        // Keeps the executable's path up to and including its last separator, so the DLL is taken
        // from the test's own folder.
        dll.resize(dll.find_last_of("\\/") + 1);
        dll += "Krunsel.dll";
        module_ = LoadLibraryA(dll.c_str());
        // If the load fails, the fatal assertion ends the suite setup and module_ stays null.
        ASSERT_NE(module_, nullptr) << "cannot load " << dll;
    }
    static void TearDownTestSuite() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
    }

    // The entry looked up by its plain name, typed like the declaration in Krunsel.h.
    template <class F>
    static F Entry(F, const char* name) {
        // The first parameter's value is never used. It only gives F, the type of the header's
        // declaration. A missing name is a non-fatal failure, and the null is still returned as F.
        const FARPROC entry = GetProcAddress(module_, name);
        EXPECT_NE(entry, nullptr) << name;
        // The cast goes through void* to turn the generic FARPROC into the typed function pointer.
        return reinterpret_cast<F>(reinterpret_cast<void*>(entry));
    }

    static Bytes Compress(decltype(&LZ77Comp) comp, const Bytes& input, size_t bound) {
        Bytes out(bound);
        // The output is sized to the codec's bound before the call, then shrunk to the length the
        // compressor returns.
        out.resize(comp(uint32_t(input.size()), input.data(), out.data()));
        return out;
    }

    static void ExpectCompresses(decltype(&LZ77Comp) comp, size_t (*bound)(size_t),
                                 const std::vector<CompCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Compress(comp, c.input, bound(c.input.size())), c.stream);
        }
    }

    // length may be null for a decoder that has no length finder. The destination is exactly the
    // expected output size.
    static void ExpectDecodes(decltype(&LZ77UnComp) uncomp, decltype(&LZ77GetCompSize) length,
                              const std::vector<DecodeCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Bytes out(c.output.size());
            uncomp(c.stream.data(), out.data());
            EXPECT_EQ(out, c.output);
            if (length) {
                EXPECT_EQ(length(c.stream.data()), c.compSize);
            }
        }
    }

    static HMODULE module_;
};

HMODULE KrunselDll::module_ = nullptr;

// Turns the name into both the typed address and the lookup string. KRUNSEL_ENTRY(LZ77Comp)
// becomes Entry(&LZ77Comp, "LZ77Comp").
#define KRUNSEL_ENTRY(name) Entry(&name, #name)

// Each decorated name carries the stdcall "@" suffix, which counts argument bytes: 12 for
// LZ77Comp's three arguments.
TEST_F(KrunselDll, ExportsBothNamesOfEveryFunctionAtOneAddress) {
    const struct {
        const char* plain;
        const char* decorated;
    } pairs[] = {
        {"HuffUnComp", "HuffUnComp@8"},       {"KrunselVersion", "KrunselVersion@0"},
        {"LZ77Comp", "LZ77Comp@12"},          {"LZ77GetCompSize", "LZ77GetCompSize@4"},
        {"LZ77UnComp", "LZ77UnComp@8"},       {"RLComp", "RLComp@12"},
        {"RLGetCompSize", "RLGetCompSize@4"}, {"RLUnComp", "RLUnComp@8"},
    };
    for (const auto& p : pairs) {
        const FARPROC plain = GetProcAddress(module_, p.plain);
        EXPECT_NE(plain, nullptr) << p.plain;
        // This fails both when the decorated name is missing and when it leads to a different
        // address from the plain one.
        EXPECT_EQ(plain, GetProcAddress(module_, p.decorated)) << p.decorated;
    }
}

TEST_F(KrunselDll, VersionIs256) { EXPECT_EQ(KRUNSEL_ENTRY(KrunselVersion)(), 256); }

TEST_F(KrunselDll, Lz77Functions) {
    const auto comp = KRUNSEL_ENTRY(LZ77Comp);
    const auto uncomp = KRUNSEL_ENTRY(LZ77UnComp);
    const auto length = KRUNSEL_ENTRY(LZ77GetCompSize);
    ExpectCompresses(comp, Lz77Bound, Lz77CompCases());
    ExpectDecodes(uncomp, length, Lz77DecodeCases());
    // For two texture container sizes, the DLL's stream must equal the brute-force stream. The
    // brute force comes from this test's own code, not from the DLL. The stream must also measure
    // its own length and decode back.
    for (size_t size : {17536u, 20096u}) {
        SCOPED_TRACE(size);
        const Bytes input = TextureContainer(size, uint32_t(size));
        const Bytes stream = Compress(comp, input, Lz77Bound(size));
        EXPECT_EQ(stream, Compress(BruteForceLZ77Comp, input, Lz77Bound(size)));
        EXPECT_EQ(length(stream.data()), stream.size());
        Bytes back(size);
        uncomp(stream.data(), back.data());
        EXPECT_EQ(back, input);
    }
}

TEST_F(KrunselDll, RunLengthFunctions) {
    ExpectCompresses(KRUNSEL_ENTRY(RLComp), RlBound, RlCompCases());
    ExpectDecodes(KRUNSEL_ENTRY(RLUnComp), KRUNSEL_ENTRY(RLGetCompSize), RlDecodeCases());
}

// Passes nullptr for the length finder because the Huffman cases have no length check here.
TEST_F(KrunselDll, HuffmanDecoder) { ExpectDecodes(KRUNSEL_ENTRY(HuffUnComp), nullptr, HuffDecodeCases()); }

}  // namespace
