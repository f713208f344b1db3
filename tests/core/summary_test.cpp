// The town summary over crafted save images, and which item codes the combo boxes offer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "afxmsg.h"
#include "msgbox_script.h"
#include "npc_data.h"
#include "npcsave.h"
#include "summary.h"
#include "summary_cases.h"
#include "recording_sink.h"
#include "util.h"

namespace {

using namespace summary_cases;

// Each test gets a fresh empty town in image_ and an empty message-box history. TearDown clears
// the global save pointer, so no later code reaches the image after the fixture is gone.
class TownSummary : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTown(image_);
        msgbox::Reset();
    }
    void TearDown() override {
        g_pSave = nullptr;
        g_nSaveSize = 0;
    }

    // Runs the summary and checks that it left the save as it was.
    bool Run(RecordingSink& sink) {
        // The copy is taken before the run, so any byte the summary writes, even among the junk
        // bytes, fails the test.
        const std::vector<unsigned char> before = image_;
        const bool ok = WriteTownSummary(sink);
        EXPECT_TRUE(before == image_) << "the summary changed the save";
        return ok;
    }

    std::vector<unsigned char> image_;
};

class TownSummaryCases : public TownSummary, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(TownSummaryCases, WritesTheExpectedLines) {
    const SummaryCase& t = GetParam();
    t.craft();
    RecordingSink sink;
    // WriteTownSummary must return false for a refused case and true for every other case.
    EXPECT_EQ(!t.refused, Run(sink));
    EXPECT_EQ(t.expected(), sink.lines);
    if (t.refused) {
        ASSERT_EQ(1u, msgbox::History().size());
        EXPECT_EQ("BAD COMBINATION! (please email Vorlin)", msgbox::History()[0].text);
        // Only the low four bits of the type are compared, because those bits hold the button set
        // and icon flags sit above them.
        EXPECT_EQ(MB_OK, msgbox::History()[0].type & 0xFu);
    } else {
        EXPECT_TRUE(msgbox::History().empty());
    }
}

// Each instance is named after its case's name field, so a failing test's output names the crafted
// save.
INSTANTIATE_TEST_SUITE_P(Saves, TownSummaryCases, ::testing::ValuesIn(kSummaryCases),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TownSummary, SlotAfterTheGapIsReadAtItsOwnOffset) {
    // Slot 10 starts 0x220 bytes after slot 9 ends; bytes in the gap belong to no slot.
    std::memset(g_pSave + NPC_SLOTS_OFFSET + 10 * NPC_SLOT_SIZE, 0x11, NPC_SLOT_GAP);
    // This slot's state is frozen, so the totals read 0 alive and 1 frozen, and they still add up.
    SetNeighbour(10, "Ivy", 40, 0x80);
    RecordingSink sink;
    ASSERT_TRUE(Run(sink));
    EXPECT_EQ((Lines{"Town summary"} + EmptySlots(0, 9) +
               Lines{"NPC Slot 11:", "    name 'Ivy'", "    prototype '" + Proto(40) + "'",
                     "    standard texture for '" + Proto(40) + "'", "    frozen"} +
               EmptySlots(11, 19) + Totals(0, 0, 1)),
              sink.lines);
}

// ---- Offered item codes ---------------------------------------------------------------

std::vector<std::pair<int, std::string>> Offered(ItemRange range) {
    std::vector<std::pair<int, std::string>> items;
    // ForEachOfferedItem calls back once for each offered code. The lambda captures nothing, so it
    // can serve as a plain function pointer, and it reaches the vector through ctx.
    ForEachOfferedItem(
        range,
        [](void* ctx, int code, const char* name) {
            static_cast<std::vector<std::pair<int, std::string>>*>(ctx)->emplace_back(code, name);
        },
        &items);
    return items;
}

struct RangeCase {
    const char* name;
    ItemRange range;
    size_t count;
};

class OfferedItems : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OfferedItems, EveryCodeOfTheRangeWithARealName) {
    const RangeCase& t = GetParam();
    const auto items = Offered(t.range);
    EXPECT_EQ(t.count, items.size());
    // Starting at -1 lets the first code pass the ascending check even when it is 0.
    int previous = -1;
    for (const auto& item : items) {
        EXPECT_GT(item.first, previous) << "not ascending";
        previous = item.first;
        // Offered codes fall only on multiples of ITEM_CODE_STEP.
        EXPECT_EQ(0u, item.first % ITEM_CODE_STEP);
        EXPECT_GE(static_cast<unsigned>(item.first), t.range.first);
        EXPECT_LE(static_cast<unsigned>(item.first), t.range.last);
        EXPECT_FALSE(IsSkippedItemCode(item.first)) << std::hex << item.first;
        EXPECT_NE("not used", item.second);
        EXPECT_NE("???", item.second);
        EXPECT_FALSE(item.second.empty());
        // The offered name must be the same text that FindItemName gives for the code.
        EXPECT_EQ(item.second, FindItemName(static_cast<unsigned short>(item.first)));
    }
}

// FirstAboveLast and OneSkippedCode must offer nothing. NotUsedCodesAfterMusic shows that codes
// named "not used" are dropped, and MusicRunningIntoNotUsed keeps only the one real code at its
// start.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OfferedItems,
    ::testing::Values(RangeCase{"Shirts", ITEM_RANGE_SHIRT, 346}, RangeCase{"Umbrellas", ITEM_RANGE_UMBRELLA, 34},
                      RangeCase{"Wallpapers", ITEM_RANGE_WALLPAPER, 91},
                      RangeCase{"Floorings", ITEM_RANGE_FLOORING, 89}, RangeCase{"Music", ITEM_RANGE_MUSIC, 75},
                      RangeCase{"FurnitureA", ITEM_RANGE_FURNITURE_A, 131},
                      RangeCase{"FurnitureB", ITEM_RANGE_FURNITURE_B, 845},
                      RangeCase{"FirstAboveLast", {0x9004, 0x9000}, 0}, RangeCase{"OneCode", {0x9000, 0x9000}, 1},
                      RangeCase{"OneSkippedCode", {0x9A60, 0x9A60}, 0},
                      RangeCase{"NotUsedCodesAfterMusic", {0x95DC, 0x95E4}, 0},
                      RangeCase{"MusicRunningIntoNotUsed", {0x95D8, 0x95E4}, 1}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// A skipped run leaves a jump in the offered codes. For example, in FurnitureA the code after
// 0x9A5C is 0x9AF0.
TEST(OfferedItemsEdge, SkipRangesJoinTheirNeighbours) {
    const auto a = Offered(ITEM_RANGE_FURNITURE_A);
    const auto b = Offered(ITEM_RANGE_FURNITURE_B);
    auto follows = [](const std::vector<std::pair<int, std::string>>& items, int code) {
        for (size_t k = 0; k + 1 < items.size(); ++k)
            if (items[k].first == code) return items[k + 1].first;
        return -1;
    };
    EXPECT_EQ(0x9AF0, follows(a, 0x9A5C));
    EXPECT_EQ(0xB710, follows(b, 0xB5E8));
    EXPECT_EQ(0x9960, a.front().first);
    EXPECT_EQ(0xC244, b.back().first);
}

TEST(OfferedItemsEdge, CodesMissingFromTheTableShowAsUnknownAndTheWalkEndsAtTheTop) {
    // Not a range of any dialog: codes the table lacks are offered under "???", and a last
    // code beyond 16 bits does not make the walk wrap around.
    const auto items = Offered({0xFFF8, 0xFFFFFFFFu});
    // The walk yields exactly two codes, 4 apart. It stops after 0xFFFC and does not wrap around
    // to 0.
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(0xFFF8, items[0].first);
    EXPECT_EQ(0xFFFC, items[1].first);
    EXPECT_EQ("???", items[1].second);
}

}  // namespace
