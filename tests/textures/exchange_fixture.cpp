/*
 * Each test gets a zeroed save image of SAVE_MIN_SIZE bytes, published through g_pSave and
 * g_nSaveSize, with the modified flag and the scripted message boxes reset; TearDown clears the
 * manifest and unpublishes the image. The helpers put standard texture blocks into slots, run the
 * export with a scripted Yes, and shift file times relative to a folder's files.txt.
 */
#include "exchange_fixture.h"

#include <chrono>
#include <filesystem>

#include "Krunsel.h"
#include "afxmsg.h"
#include "imexport.h"
#include "msgbox_script.h"
#include "npc_data.h"
#include "npcsave.h"
#include "sample_save.h"

namespace fs = std::filesystem;

void ExchangeTest::SetUp() {
    save_.assign(SAVE_MIN_SIZE, 0);
    g_pSave = save_.data();
    g_nSaveSize = (int)save_.size();
    g_bModified = 0;
    msgbox::Reset();
}

void ExchangeTest::TearDown() {
    ClearManifest();
    g_pSave = nullptr;
    g_nSaveSize = 0;
}

void ExchangeTest::PutStandard(int i, int proto) { GetStandardTexture(GetNpcSlot(i), proto); }

int ExchangeTest::PrototypeOfSize(unsigned int decodedSize) {
    for (int p = 0; p < PROTOTYPE_COUNT; p++) {
        unsigned char block[TEXTURE_BLOCK_SIZE];
        GetStandardTexture(block, p);
        // Reads the decoded size as a 24-bit little-endian value from bytes 1 to 3; bytes 0x80,
        // 0x44, 0x00 give 0x4480 = 17536.
        if ((block[1] | block[2] << 8 | block[3] << 16) == (int)decodedSize) return p;
    }
    // No prototype matches; callers assert the result is at least 0.
    return -1;
}

Bytes ExchangeTest::SlotBlock(int i) const {
    const unsigned char* s = GetNpcSlot(i);
    return Bytes(s, s + TEXTURE_BLOCK_SIZE);
}

void ExchangeTest::Export() {
    msgbox::Answer(IDYES);
    // A failed ASSERT returns only from this helper, so the calling test goes on unless it checks
    // for a fatal failure.
    ASSERT_TRUE(ConfirmTextureExport());
    ExportTextures(log_);
}

std::vector<std::string> ExchangeTest::Summary() const { return msgbox::Texts(); }

void ExchangeTest::MakeNewer(const std::string& path, const std::string& folder, std::chrono::nanoseconds by) {
    // Offsets from the manifest's own time rather than from now, so the gap is exactly by.
    const auto t = fs::last_write_time(folder + "/files.txt");
    fs::last_write_time(path, t + std::chrono::duration_cast<fs::file_time_type::duration>(by));
}

std::vector<std::string> ExchangeTest::LinesFrom(size_t from) const {
    // from must not exceed log_.lines.size().
    return std::vector<std::string>(log_.lines.begin() + (long)from, log_.lines.end());
}

// The capacity argument is ignored, so dst must already hold LZ77Comp's whole output.
int CodecCompress(unsigned char* dst, int, const unsigned char* src, int srcLen) {
    return (int)LZ77Comp((uint32_t)srcLen, src, dst);
}

std::vector<std::string> TextLines(const std::string& path) { return sample::ReadTextLines(path); }
