// A save image in memory with chosen standard textures in its slots, a scratch folder as
// the current directory, and a recorder of the progress lines: the ground on which the
// texture export and import run in the tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "texture_files.h"
#include "recording_sink.h"
#include "util.h"

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts prototype proto's standard texture block into slot i.
    void PutStandard(int i, int proto);
    // The first prototype whose standard texture decodes to this many bytes.
    static int PrototypeOfSize(unsigned int decodedSize);
    Bytes SlotBlock(int i) const;  // the slot's texture block, 0x1824 bytes

    void Export();                             // answers Yes, exports, checks the summary box came
    std::vector<std::string> Summary() const;  // texts of every box shown
    // Gives path a modification time later than the manifest of its folder, by two seconds
    // unless told otherwise.
    void MakeNewer(const std::string& path, const std::string& folder,
                   std::chrono::nanoseconds by = std::chrono::seconds(2));
    // The lines recorded since from (an index into log_.lines).
    std::vector<std::string> LinesFrom(size_t from) const;

    ScratchDir dir_;
    std::vector<unsigned char> save_;
    RecordingSink log_;
};

// The lines of a text file without their ends (CR LF on Windows, LF elsewhere).
std::vector<std::string> TextLines(const std::string& path);

// Compresses with the library's codec, linked in.
int CodecCompress(unsigned char* dst, int dstMax, const unsigned char* src, int srcLen);
