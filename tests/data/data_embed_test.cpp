// The embedded tables hold exactly what the data files of data/ hold: the build's
// conversion loses, adds and changes nothing (octal escapes become single bytes).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "npc_data.h"

namespace {

// Reads a data/ file whole in binary mode, so bytes such as CR or values above 0x7F are kept. A
// missing file records a failure and yields an empty string, which the size checks below then
// reject.
std::string ReadAll(const std::string& name) {
    std::ifstream f(std::string(TOVREL_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(f.good()) << name;
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Splits the file into lines and each line into tab-separated fields; getline drops the newline,
// and a tab at the end of a line adds no empty field.
std::vector<std::vector<std::string>> Rows(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(ReadAll(name));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream l(line);
        for (std::string f; std::getline(l, f, '\t');)
            fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

// A name as the file writes it: bytes above 0x7F as three-digit octal escapes.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Takes the three characters after a backslash as one octal byte, so "Ni\361o" becomes
        // four bytes with 0xF1 in third place; other characters are copied as they are.
        if (s[i] == '\\' && i + 3 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST(EmbeddedTables, RecordsAndNames) {
    const std::string records = ReadAll("records.bin");
    // ASSERT rather than EXPECT, so the memcmp below runs only when both buffers have the same
    // length.
    ASSERT_EQ(records.size(), sizeof g_prototypeRecords);
    EXPECT_EQ(std::memcmp(records.data(), g_prototypeRecords, records.size()), 0);
    const auto names = Rows("names.txt");
    // Each names.txt row holds the index, the display name and the species name, in that order.
    ASSERT_EQ(names.size(), static_cast<size_t>(PROTOTYPE_COUNT));
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        ASSERT_EQ(names[i].size(), 3u) << i;
        EXPECT_EQ(names[i][0], std::to_string(i));
        EXPECT_EQ(names[i][1], g_prototypeNames[i].displayName);
        EXPECT_EQ(names[i][2], g_prototypeNames[i].speciesName);
    }
}

TEST(EmbeddedTables, Textures) {
    const std::string packed = ReadAll("textures.bin");
    const auto index = Rows("textures.txt");
    ASSERT_EQ(index.size(), static_cast<size_t>(PROTOTYPE_COUNT));
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const StandardTexture& t = g_standardTextures[i];
        // Field 1 of a textures.txt row is the offset into textures.bin, field 2 the stored length
        // and field 3 the signature in hex; field 0 is not checked.
        const size_t offset = std::stoul(index[i][1]);
        ASSERT_EQ(t.storedLength, std::stoul(index[i][2])) << i;
        ASSERT_LE(offset + t.storedLength, packed.size()) << i;
        EXPECT_EQ(std::memcmp(packed.data() + offset, t.data, t.storedLength), 0) << i;
        // The embedded streams must sit at the same distances from the first stream as in
        // textures.bin, so the table is one contiguous copy of the packed file.
        EXPECT_EQ(t.data - g_standardTextures[0].data, static_cast<ptrdiff_t>(offset)) << i;
        const unsigned long sig = std::stoul(index[i][3], nullptr, 16);
        // The four signature bytes are combined high byte first, so {0x12, 0x34, 0x56, 0x78}
        // compares as 0x12345678.
        EXPECT_EQ(static_cast<unsigned long>(t.signature[0]) << 24 | t.signature[1] << 16 | t.signature[2] << 8 |
                      t.signature[3],
                  sig)
            << i;
    }
}

TEST(EmbeddedTables, Items) {
    const auto items = Rows("items.txt");
    ASSERT_EQ(items.size(), static_cast<size_t>(ITEM_ENTRY_COUNT));
    int escaped = 0;
    for (int i = 0; i < ITEM_ENTRY_COUNT; ++i) {
        ASSERT_EQ(items[i].size(), 2u) << i;
        EXPECT_EQ(std::stoul(items[i][0], nullptr, 16), g_itemEntries[i].code) << i;
        EXPECT_EQ(Unescape(items[i][1]), g_itemEntries[i].name) << i;
        // Counts the names that carry an escape; the EXPECT_GT below makes sure Unescape's octal
        // path was exercised at least once.
        escaped += items[i][1].find('\\') != std::string::npos;
    }
    EXPECT_GT(escaped, 0);
}

}  // namespace
