// The neighbour editor's rules over crafted records: the list's two lines, what the
// neighbour dialog shows, and its commit into the record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "afxmsg.h"
#include "msgbox_script.h"
#include "npc_data.h"
#include "npc_record.h"
#include "npcedit.h"
#include "npcsave.h"

namespace {

using namespace npc_record;

std::string P(int k) { return GetPrototypeName(k); }

// ---- The list's lines -------------------------------------------------------------------

struct LinesCase {
    const char* name;
    std::function<void(Bytes&)> craft;  // changes to BaseRecord()
    bool used;
    std::string line1, line2;
};

std::vector<LinesCase> LinesCases() {
    return {
        {"EmptyUsNameWithBytesBehindIt",
         [](Bytes& r) {
             Put(r, Name(1), Bytes{0x00, 0x00, 0x00, 0x41, 0x00, 0x42});
             r[kState] = 0x41;
         },
         false, "[empty]", ""},
        {"FirstUnitWithAHighByteIsNonAnsiAndNotEmpty",
         [](Bytes& r) {
             Put(r, Name(1), Bytes{0x01, 0x00, 0x00, 0x00});
             Put(r, Copy(1), Bytes{0x30, 0x41, 0x00, 0x00});
         },
         true, P(7) + " says \"Howdy\"", "alive renamed \"(non-ANSI)\""},
        {"FrozenWithInconsistentCopyAndRenamed", [](Bytes& r) { r[kState] = 0x80; }, true, P(7) + " says \"Howdy\"",
         "frozen, inconsistent name 'Copy1' renamed \"Bob\""},
        {"NewbornNamedAsItsPrototype",
         [](Bytes& r) {
             r[kState] = 0xC0;
             Put(r, Name(1), Slot(P(7), 18));
             Put(r, Copy(1), Slot(P(7), 18));
         },
         true, P(7) + " says \"Howdy\"", "alive new"},
        {"UnknownStateInHex",
         [](Bytes& r) {
             r[kState] = 0x41;
             Put(r, Copy(1), Slot("Bob", 18));
         },
         true, P(7) + " says \"Howdy\"", "Unknown state 41 renamed \"Bob\""},
        {"UnknownStateInUpperCaseHex",
         [](Bytes& r) {
             r[kState] = 0xAB;
             Put(r, Copy(1), Slot("Bob", 18));
         },
         true, P(7) + " says \"Howdy\"", "Unknown state AB renamed \"Bob\""},
        {"PrototypeIndex210IsUnknown",
         [](Bytes& r) {
             PutBE16(r, kProtoIndex, 210);
             Put(r, Copy(1), Slot("Bob", 18));
         },
         true, "??? says \"Howdy\"", "alive renamed \"Bob\""},
        {"HighByteOfTheIndexIsNotLookedAt",
         [](Bytes& r) {
             PutBE16(r, kProtoIndex, 0x0105);
             Put(r, Name(1), Slot(P(5), 18));
             Put(r, Copy(1), Slot(P(5), 18));
         },
         true, P(5) + " says \"Howdy\"", "alive"},
        {"NonAnsiPhraseAndCopy",
         [](Bytes& r) {
             Put(r, Phrase(1), Bytes{0x00, 0x48, 0x20, 0x00, 0x00, 0x00});
             Put(r, Copy(1), Bytes{0x00, 0x48, 0x20, 0x00, 0x00, 0x00});
         },
         true, P(7) + " says \"(non-ANSI)\"", "alive, inconsistent name '(non-ANSI)' renamed \"Bob\""},
    };
}

class ListLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ListLines, ShowTheSlotAsItsRecordStands) {
    const LinesCase& t = GetParam();
    Bytes rec = BaseRecord();
    t.craft(rec);
    const Bytes before = rec;
    char line1[NEIGHBOR_LINE_SIZE], line2[NEIGHBOR_LINE_SIZE];
    EXPECT_EQ(t.used, FormatNeighborLines(rec.data(), line1, line2));
    EXPECT_EQ(t.line1, line1);
    EXPECT_EQ(t.line2, line2);
    EXPECT_TRUE(before == rec) << "the list changed the record";
}

INSTANTIATE_TEST_SUITE_P(Slots, ListLines, ::testing::ValuesIn(LinesCases()),
                         [](const ::testing::TestParamInfo<LinesCase>& i) { return std::string(i.param.name); });

TEST(TownName, IsShownAsTextOrAsNonAnsi) {
    char town[ANSI_TEXT_SIZE];
    const Bytes plain = Slot("Elmwick", 40);
    GetTownNameText(town, plain.data());
    EXPECT_STREQ("Elmwick", town);
    const Bytes wide{0x00, 0x45, 0x04, 0x1B, 0x00, 0x00};
    GetTownNameText(town, wide.data());
    EXPECT_STREQ("(non-ANSI)", town);
}

// ---- What the neighbour dialog shows ----------------------------------------------------

TEST(NeighborValues, LoadTheBaseRecord) {
    const Bytes rec = BaseRecord();
    NeighborValues v;
    LoadNeighborValues(rec.data(), &v);
    EXPECT_EQ(7, v.protoIndex);
    EXPECT_EQ(P(7), v.prototype);
    EXPECT_EQ(2, v.personality);
    EXPECT_STREQ("Bob", v.name);
    EXPECT_TRUE(v.nameEditable);
    EXPECT_STREQ("Howdy", v.phrase);
    EXPECT_TRUE(v.phraseEditable);
    EXPECT_EQ(2, v.month);
    EXPECT_TRUE(v.monthShown);
    EXPECT_EQ(13, v.day);
    EXPECT_TRUE(v.dayShown);
    EXPECT_EQ(0xA520, v.shirt);
    EXPECT_EQ(0xAA94, v.umbrella);
}

TEST(NeighborValues, ValuesThatCannotBeShownAreMarked) {
    Bytes rec = BaseRecord();
    PutBE16(rec, kProtoIndex, 0x01D2);  // low byte 210
    rec[kPersonality] = 9;
    Put(rec, Name(1), Bytes{0x00, 0x41, 0x01, 0x00, 0x00, 0x00});
    Put(rec, Phrase(1), Bytes{0xFF, 0xFF, 0x00, 0x00});
    rec[kBirthMonth] = 13;
    rec[kBirthDay] = 0;
    NeighborValues v;
    LoadNeighborValues(rec.data(), &v);
    EXPECT_EQ(210, v.protoIndex);
    EXPECT_STREQ("???", v.prototype);
    EXPECT_EQ(9, v.personality);
    EXPECT_STREQ("(not editable)", v.name);
    EXPECT_FALSE(v.nameEditable);
    EXPECT_STREQ("(not editable)", v.phrase);
    EXPECT_FALSE(v.phraseEditable);
    EXPECT_EQ(-1, v.month);
    EXPECT_FALSE(v.monthShown);
    EXPECT_EQ(-1, v.day);
    EXPECT_FALSE(v.dayShown);

    rec[kBirthMonth] = 0;
    rec[kBirthDay] = 32;
    LoadNeighborValues(rec.data(), &v);
    EXPECT_FALSE(v.monthShown);
    EXPECT_FALSE(v.dayShown);
    rec[kBirthMonth] = 12;
    rec[kBirthDay] = 31;
    LoadNeighborValues(rec.data(), &v);
    EXPECT_EQ(11, v.month);
    EXPECT_EQ(30, v.day);
}

// ---- The commit ---------------------------------------------------------------------------

// The controls as the dialog shows the base record, every control enabled.
NeighborControls AsLoaded() {
    NeighborControls c;
    c.personality = 2;
    c.name = kBaseName;
    c.nameEnabled = true;
    c.phrase = kBasePhrase;
    c.phraseEnabled = true;
    c.month = 2;
    c.monthEnabled = true;
    c.day = 13;
    c.dayEnabled = true;
    c.shirt = 0xA520;
    c.shirtEnabled = true;
    c.umbrella = 0xAA94;
    c.umbrellaEnabled = true;
    return c;
}

// Birthday, shirt and umbrella as the controls give them.
void RestWritten(Bytes& r, const NeighborControls& c) {
    r[kBirthMonth] = static_cast<unsigned char>(c.month + 1);
    r[kBirthDay] = static_cast<unsigned char>(c.day + 1);
    PutBE16(r, kCurrentShirt, c.shirt);
    PutBE16(r, kUmbrella, c.umbrella);
}

struct CommitCase {
    const char* name;
    std::function<void(NeighborControls&, Bytes& rec)> setup;  // controls, and the record before
    bool accepted;
    std::vector<std::string> messages;
    std::function<void(Bytes& expected, const NeighborControls&)> writes;  // on the record before
};

std::vector<CommitCase> CommitCases() {
    auto name = [](const char* n) { return [n](NeighborControls& c, Bytes&) { c.name = n; }; };
    auto phrase = [](const char* p) { return [p](NeighborControls& c, Bytes&) { c.phrase = p; }; };
    auto nameWrites = [](const char* n) {
        return [n](Bytes& r, const NeighborControls& c) {
            NameWritten(r, n);
            PhraseWritten(r, kBasePhrase);
            RestWritten(r, c);
        };
    };
    auto phraseWrites = [](const char* p) {
        return [p](Bytes& r, const NeighborControls& c) {
            NameWritten(r, kBaseName);
            PhraseWritten(r, p);
            RestWritten(r, c);
        };
    };
    auto nothing = [](Bytes&, const NeighborControls&) {};
    auto namesOnly = [](Bytes& r, const NeighborControls&) { NameWritten(r, kBaseName); };
    return {
        {"NameOfTwoCharactersIsTooShort", name("Al"), false, {"ERROR: Name too short"}, nothing},
        {"NameOfThreeCharactersIsAccepted", name("Ann"), true, {}, nameWrites("Ann")},
        {"NameOfEightCharactersIsAccepted", name("Abcdefgh"), true, {}, nameWrites("Abcdefgh")},
        {"NameOfNineCharactersIsTooLong", name("Abcdefghi"), false, {"ERROR: Name too long"}, nothing},
        {"PhraseOfTwoCharactersIsTooShortAndLeavesTheNamesWritten",
         phrase("Hi"),
         false,
         {"ERROR: Catch phrase too short"},
         namesOnly},
        {"PhraseOfThreeCharactersIsAccepted", phrase("Hey"), true, {}, phraseWrites("Hey")},
        {"PhraseOfTenCharactersIsAccepted", phrase("Abcdefghij"), true, {}, phraseWrites("Abcdefghij")},
        {"PhraseOfElevenCharactersIsTooLongAndLeavesTheNamesWritten",
         phrase("Abcdefghijk"),
         false,
         {"ERROR: Catch phrase too long"},
         namesOnly},
        {"PhraseReachesTheItalianAndGermanSlotsThatMatchTheUsEnglishOne",
         [](NeighborControls& c, Bytes& r) {
             // ITA at 0x14C and GER at 0x162 take the US English slot's 22 bytes.
             const Bytes us(r.begin() + 0x0C8, r.begin() + 0x0C8 + 22);
             Put(r, 0x14C, us);
             Put(r, 0x162, us);
             c.phrase = "Hey";
         },
         true,
         {},
         [](Bytes& r, const NeighborControls& c) {
             NameWritten(r, kBaseName);
             // JPN, US English, US Spanish, US French, ITA and GER; ENG2, SPA and FRA differ
             // and KOR is never written, so they keep their bytes.
             PhraseWritten(r, "Hey");
             Put(r, 0x14C, Slot("Hey", 22));
             Put(r, 0x162, Slot("Hey", 22));
             RestWritten(r, c);
         }},
        {"DoneWithoutChangeRewritesWhatItsRulesSay", [](NeighborControls&, Bytes&) {}, true, {}, nameWrites(kBaseName)},
        {"EverythingChanged",
         [](NeighborControls& c, Bytes&) {
             c.personality = 5;
             c.name = "Zed";
             c.phrase = "Yo yo";
             c.month = 11;
             c.day = 30;
             c.shirt = 0xAA7C;
             c.umbrella = 0xAB14;
         },
         true,
         {},
         [](Bytes& r, const NeighborControls& c) {
             r[kPersonality] = 5;
             NameWritten(r, "Zed");
             PhraseWritten(r, "Yo yo");
             RestWritten(r, c);
         }},
        {"RejectedNameKeepsTheNewPersonalityOnly",
         [](NeighborControls& c, Bytes&) {
             c.personality = 4;
             c.name = "";
             c.month = 0;
         },
         false,
         {"ERROR: Name too short"},
         [](Bytes& r, const NeighborControls&) { r[kPersonality] = 4; }},
        {"NoPersonalitySelectedLeavesTheByte",
         [](NeighborControls& c, Bytes& r) {
             r[kPersonality] = 9;
             c.personality = -1;
         },
         true,
         {},
         nameWrites(kBaseName)},
        {"NotEditableNameIsLeftAloneAndThePhraseStillChecked",
         [](NeighborControls& c, Bytes& r) {
             Put(r, Name(1), Bytes{0x00, 0x42, 0x01, 0x00, 0x00, 0x00});
             c.name = "(not editable)";
             c.nameEnabled = false;
             c.phrase = "No";
         },
         false,
         {"ERROR: Catch phrase too short"},
         nothing},
        {"NotEditablePhraseIsLeftAlone",
         [](NeighborControls& c, Bytes& r) {
             Put(r, Phrase(1), Bytes{0x30, 0x42, 0x00, 0x00});
             c.phrase = "(not editable)";
             c.phraseEnabled = false;
         },
         true,
         {},
         [](Bytes& r, const NeighborControls& c) {
             NameWritten(r, kBaseName);
             RestWritten(r, c);
         }},
        {"MonthZeroIsKeptWhileTheDayIsWritten",
         [](NeighborControls& c, Bytes& r) {
             r[kBirthMonth] = 0;
             c.month = -1;
             c.monthEnabled = false;
             c.day = 9;
         },
         true,
         {},
         [](Bytes& r, const NeighborControls& c) {
             NameWritten(r, kBaseName);
             PhraseWritten(r, kBasePhrase);
             r[kBirthDay] = 10;
             PutBE16(r, kCurrentShirt, c.shirt);
             PutBE16(r, kUmbrella, c.umbrella);
         }},
        {"PatternShirtIsWrittenAsItsCode",
         [](NeighborControls& c, Bytes&) { c.shirt = 0x9C80; },
         true,
         {},
         [](Bytes& r, const NeighborControls& c) {
             NameWritten(r, kBaseName);
             PhraseWritten(r, kBasePhrase);
             RestWritten(r, c);
         }},
        {"DisabledShirtAndUmbrellaAreNotWritten",
         [](NeighborControls& c, Bytes&) {
             c.shirt = 0x1234;
             c.shirtEnabled = false;
             c.umbrella = 0x5678;
             c.umbrellaEnabled = false;
         },
         true,
         {},
         [](Bytes& r, const NeighborControls& c) {
             NameWritten(r, kBaseName);
             PhraseWritten(r, kBasePhrase);
             r[kBirthMonth] = 3;
             r[kBirthDay] = 14;
         }},
    };
}

class Commit : public ::testing::TestWithParam<CommitCase> {
protected:
    void SetUp() override {
        msgbox::Reset();
        g_bModified = 0;
    }
    void TearDown() override { g_bModified = 0; }
};

TEST_P(Commit, WritesExactlyTheBytesOfItsRules) {
    const CommitCase& t = GetParam();
    Bytes rec = BaseRecord();
    NeighborControls c = AsLoaded();
    t.setup(c, rec);
    Bytes expected = rec;
    t.writes(expected, c);

    EXPECT_EQ(t.accepted, CommitNeighbor(rec.data(), c));
    EXPECT_EQ(1, g_bModified) << "\"Done\" always marks the save modified";
    EXPECT_EQ(t.messages, msgbox::Texts());
    for (const msgbox::Shown& s : msgbox::History())
        EXPECT_EQ(MB_OK, s.type);
    for (std::size_t i = 0; i < kRecordSize; ++i)
        if (rec[i] != expected[i]) {
            ADD_FAILURE() << "record byte 0x" << std::hex << i << " is 0x" << int(rec[i]) << ", expected 0x"
                          << int(expected[i]);
            break;
        }
}

INSTANTIATE_TEST_SUITE_P(Controls, Commit, ::testing::ValuesIn(CommitCases()),
                         [](const ::testing::TestParamInfo<CommitCase>& i) { return std::string(i.param.name); });

// After a rejected phrase the US name is the new one, so a second "Done" keys on it.
TEST(CommitAgain, AfterARejectedPhraseKeysOnTheNameAsTheFirstAttemptLeftIt) {
    msgbox::Reset();
    Bytes rec = BaseRecord();
    Put(rec, Name(4), Slot("Ann", 18));  // FRA already reads "Ann", with nothing behind it
    NeighborControls c = AsLoaded();
    c.name = "Ann";
    c.phrase = "No";
    EXPECT_FALSE(CommitNeighbor(rec.data(), c));
    c.phrase = "Hey";
    EXPECT_TRUE(CommitNeighbor(rec.data(), c));
    for (int k : {0, 1, 4, 6}) {
        EXPECT_TRUE(Bytes(rec.begin() + Name(k), rec.begin() + Name(k) + 18) == Slot("Ann", 18)) << k;
        EXPECT_TRUE(Bytes(rec.begin() + Copy(k), rec.begin() + Copy(k) + 18) == Slot("Ann", 18)) << k;
    }
    EXPECT_EQ(std::vector<std::string>{"ERROR: Catch phrase too short"}, msgbox::Texts());
    g_bModified = 0;
}

}  // namespace
