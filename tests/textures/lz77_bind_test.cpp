// The compressor binding under Wine, with Krunsel.dll beside this test program: its
// results and bytes are those of the library's codec.
#include <gtest/gtest.h>

#include <vector>

#include "Krunsel.h"
#include "lz77.h"
#include "msgbox_script.h"
#include "texture_files.h"

namespace {

TEST(LZ77Encode, EmptySourceGivesTheHeaderAlone) {
    msgbox::Reset();
    unsigned char dst[16] = {};
    EXPECT_EQ(LZ77Encode(dst, sizeof dst, dst, 0), 4);
    EXPECT_EQ(dst[0], 0x10);
    EXPECT_TRUE(msgbox::Texts().empty());
}

TEST(LZ77Encode, TextureContainerGivesTheCodecsStream) {
    msgbox::Reset();
    const Bytes c = MakeTextureContainer(15, 128, 4);
    std::vector<unsigned char> viaLibrary(LZ77_COMP_BOUND(c.size())), direct(viaLibrary.size());
    const int n = LZ77Encode(viaLibrary.data(), (int)viaLibrary.size(), c.data(), (int)c.size());
    const uint32_t m = LZ77Comp((uint32_t)c.size(), c.data(), direct.data());
    ASSERT_EQ(n, (int)m);
    EXPECT_TRUE(std::equal(direct.begin(), direct.begin() + m, viaLibrary.begin()));
    // A second call binds the library anew.
    EXPECT_EQ(LZ77Encode(viaLibrary.data(), (int)viaLibrary.size(), c.data(), (int)c.size()), n);
    EXPECT_TRUE(msgbox::Texts().empty());
}

}  // namespace
