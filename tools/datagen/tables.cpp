// Prototype names, species, records and item names of the invented data set.
#include "tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "byteorder.h"
#include "npcsave.h"
#include "rng.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "datagen: %s\n", what);
    std::exit(1);
}

// ---- Items --------------------------------------------------------------------------

struct Run {
    // Both ends are inclusive item codes; MakeItems walks from first to last in steps of 4.
    uint16_t first, last;
    const char* kind;
};

// The code runs of the item table, each with the kind of thing it holds.
const Run kRuns[] = {
    {0x9000, 0x9038, "food"},  {0x9040, 0x90B0, "tool"},   {0x90C8, 0x90F4, "shell"},  {0x9104, 0x9108, "ticket"},
    {0x9118, 0x9138, "gem"},   {0x9140, 0x9178, "seed"},   {0x9194, 0x9340, "fish"},   {0x9348, 0x9364, "note"},
    {0x9370, 0x93D8, "bug"},   {0x93E8, 0x9414, "fossil"}, {0x94B0, 0x95E4, "music"},  {0x9640, 0x974C, "toy"},
    {0x97D0, 0x9814, "plant"}, {0x9960, 0x9A5C, "furn"},   {0x9AF0, 0x9BF8, "furn"},   {0x9FA0, 0xA108, "wall"},
    {0xA2C0, 0xA420, "floor"}, {0xA518, 0xAA7C, "shirt"},  {0xAA90, 0xAB14, "brella"}, {0xAC20, 0xAD58, "figure"},
    {0xADB0, 0xAE78, "paper"}, {0xAF40, 0xAFF8, "hat"},    {0xB260, 0xB2E4, "cap"},    {0xB3F0, 0xB5E8, "furn"},
    {0xB710, 0xC244, "furn"},  {0xC81C, 0xC83C, "unused"}, {0xCC28, 0xCD0C, "glass"},  {0xCD40, 0xCE50, "badge"},
    {0xCE80, 0xCF54, "cake"},
};

struct Span {
    uint16_t first, last;
};

// Codes whose entries are named "not used".
const Span kNotUsed[] = {
    {0x904C, 0x9054}, {0x9064, 0x906C}, {0x907C, 0x9084}, {0x9094, 0x90A4}, {0x95DC, 0x95E4}, {0xC81C, 0xC83C},
};

// A linear scan over inclusive spans. The last span equals the "unused" run, so every code of that
// run is named "not used".
bool IsNotUsed(unsigned code) {
    for (const Span& s : kNotUsed)
        if (code >= s.first && code <= s.last) return true;
    return false;
}

// Word lists.  Bytes above 0x7F are letters of the ANSI code page.
const char* const kColours[] = {
    "red",   "blue",  "green", "gold",  "pink", "gray", "teal",  "plum",  "mint",  "rust",
    "navy",  "lime",  "sand",  "rose",  "ruby", "jade", "coral", "amber", "ivory", "olive",
    "lilac", "peach", "cocoa", "berry", "ash",  "sky",  "moss",  "cream", "ink",   "snow",
};
const char* const kStyles[] = {
    "oak",   "pine",   "birch",  "maple",   "cedar",    "rattan", "brass",  "marble", "velvet", "linen", "bamboo",
    "glass", "steel",  "stone",  "clay",    "wicker",   "teak",   "cobalt", "rustic", "modern", "retro", "royal",
    "cozy",  "tiny",   "grand",  "caf\xE9", "cr\xE8me", "polar",  "harbor", "garden", "cabin",  "lunar", "desert",
    "tulip", "cherry", "frosty", "sunny",   "misty",    "coral",  "meadow", "attic",  "chalet",
};
const char* const kFurniture[] = {
    "chair",   "table", "bed",     "lamp",   "shelf", "desk",   "sofa",     "stool",   "clock", "vase",
    "dresser", "bench", "cabinet", "mirror", "rug",   "chest",  "screen",   "stove",   "sink",  "wardrobe",
    "tub",     "piano", "easel",   "globe",  "fan",   "heater", "bookcase", "counter",
};
const char* const kPatterns[] = {
    "striped", "dotted",  "checked", "floral",  "plaid",  "zigzag", "wavy",   "starry", "leafy",
    "argyle",  "paisley", "tartan",  "diamond", "comet",  "cloud",  "anchor", "cactus", "lemon",
    "berry",   "petal",   "fern",    "honey",   "pebble", "ripple", "sail",   "flame",  "frost",
    "spiral",  "moon",    "sun",     "rain",    "tide",   "maple",  "acorn",
};
const char* const kGarments[] = {"tee", "shirt", "top", "tunic", "jersey", "smock", "vest", "blouse", "polo", "tank"};
const char* const kWalls[] = {"wall", "panels", "tiles"};
const char* const kFloors[] = {"floor", "carpet", "boards"};
const char* const kAdjectives[] = {
    "small", "big",   "old",   "shiny", "lucky", "sleepy", "fancy",  "plain", "odd",     "happy",
    "quiet", "brave", "fuzzy", "silly", "proud", "jolly",  "humble", "swift", "gentle",  "wild",
    "calm",  "bold",  "eager", "merry", "noble", "rare",   "spry",   "sly",   "ti\xF1y",
};
const char* const kNouns[] = {
    "pebble",  "twig",   "kettle", "button",  "lantern", "ribbon", "whistle", "marble", "compass",
    "feather", "acorn",  "candle", "thimble", "spoon",   "bell",   "drum",    "kite",   "puzzle",
    "teapot",  "basket", "bucket", "ladle",   "saucer",  "trowel", "mitten",
};
const char* const kFoods[] = {
    "apple", "pear",  "cherry", "peach",   "orange", "coconut", "lemon",  "plum",
    "fig",   "melon", "grape",  "apricot", "quince", "mango",   "papaya",
};
const char* const kFish[] = {"carp",  "bass", "trout", "perch", "eel",   "pike",
                             "loach", "goby", "dace",  "char",  "smelt", "sole"};
const char* const kBugs[] = {"beetle",  "moth", "cricket", "cicada", "mantis",
                             "firefly", "ant",  "snail",   "bee",    "weevil"};
const char* const kTunes[] = {"Waltz", "Blues", "Song", "March", "Polka", "Reel", "Lullaby", "Rag", "Samba", "Ballad"};
const char* const kTuneWords[] = {
    "Rainy", "Harbor",  "Sunday", "Village",  "Lonely",   "Dusty",   "Winter", "Candle",
    "River", "Morning", "Autumn", "Midnight", "Mountain", "Lantern", "Clover",
};

// One name for a code of the given kind; at most 16 characters.
std::string ItemName(Rng& rng, const char* kind) {
    // Picks the word lists by comparing the kind text. Any kind not matched, such as "tool" or
    // "toy", falls through to an adjective and a noun. Each call draws from rng, so the order of
    // kinds in kRuns and the draws per kind decide every later name.
    std::string k = kind;
    auto two = [&](const std::string& a, const std::string& b) { return a + " " + b; };
    // Two drawn words, the second drawn first: the order is fixed here, not left to the
    // compiler's order of function arguments.
    auto drawn = [&](const auto& firstWords, const auto& secondWords) {
        const std::string second = rng.Pick(secondWords);
        return two(rng.Pick(firstWords), second);
    };
    if (k == "food") return drawn(kAdjectives, kFoods);
    if (k == "fish") return drawn(kColours, kFish);
    if (k == "bug") return drawn(kColours, kBugs);
    if (k == "music") return drawn(kTuneWords, kTunes);
    if (k == "furn") return drawn(kStyles, kFurniture);
    if (k == "wall" || k == "floor") {
        // Three draws: the 50% chance, the first word, then the wall or floor word. The look is
        // drawn in its own statement so it always comes first.
        std::string look = rng.Chance(50) ? rng.Pick(kStyles) : rng.Pick(kPatterns);
        return two(look, k == "wall" ? rng.Pick(kWalls) : rng.Pick(kFloors));
    }
    if (k == "shirt") return drawn(kPatterns, kGarments);
    if (k == "brella") return two(rng.Pick(kColours), "parasol");
    // The kind itself is the noun, giving names like a colour followed by "cap".
    if (k == "hat" || k == "cap") return two(rng.Pick(kColours), k);
    if (k == "figure") return two(rng.Pick(kNouns), "figure");
    if (k == "fossil") return two(rng.Pick(kAdjectives), "fossil");
    if (k == "paper") return two(rng.Pick(kPatterns), "paper");
    if (k == "glass") return two(rng.Pick(kColours), "glass");
    if (k == "badge") return two(rng.Pick(kPatterns), "badge");
    if (k == "cake") return two(rng.Pick(kFoods), "cake");
    if (k == "ticket") return two(rng.Pick(kColours), "ticket");
    if (k == "gem") return two(rng.Pick(kColours), "gem");
    if (k == "seed") return two(rng.Pick(kFoods), "seed");
    if (k == "shell") return two(rng.Pick(kColours), "shell");
    if (k == "note") return two(rng.Pick(kTuneWords), "note");
    if (k == "plant") return two(rng.Pick(kColours), "sapling");
    return drawn(kAdjectives, kNouns);
}

}  // namespace

// The shared name of a series of shirts.
static const char kSharedShirt[] = "work shirt";

// Fixed seed and a fixed walk over kRuns, so every run yields the same list. Codes step by 4
// within each run, in table order.
std::vector<ItemInfo> MakeItems() {
    Rng rng(0x17E45);
    std::vector<ItemInfo> items;
    std::set<std::string> used;
    // Putting the shared name in used from the start makes a drawn name equal to it count as
    // taken.
    used.insert(kSharedShirt);
    int shirt = 0;
    for (const Run& run : kRuns) {
        for (unsigned code = run.first; code <= run.last; code += 4) {
            ItemInfo it;
            it.code = static_cast<uint16_t>(code);
            // Fixed names are checked first and draw nothing from rng. Changing which codes get
            // them shifts all later drawn names.
            if (IsNotUsed(code)) {
                it.name = "not used";
            } else if (code == 0x9000) {
                it.name = "apple";
            } else if (std::string(run.kind) == "shirt" && shirt++ % 9 == 4 && shirt < 36 * 9) {
                it.name = kSharedShirt;
            } else {
                // Fresh names where the word lists allow; a few repeats are harmless.
                for (int tries = 0;; ++tries) {
                    it.name = ItemName(rng, run.kind);
                    if (!used.count(it.name) || tries > 40) break;
                }
                used.insert(it.name);
            }
            if (it.name.size() > 16) Fail("item name too long");
            items.push_back(it);
        }
    }
    // The runs must add up to exactly this many codes, or the program exits.
    if (items.size() != 2338) Fail("item count");
    return items;
}

// ---- Prototypes ---------------------------------------------------------------------

const char* const kSpeciesWords[33] = {
    "anteater", "badger", "bird",  "bison", "camel", "cat",      "crab",  "deer",  "dog",   "duck",   "ferret",
    "fox",      "frog",   "gecko", "goat",  "hare",  "hedgehog", "heron", "koala", "lemur", "lizard", "llama",
    "lynx",     "marmot", "mole",  "moose", "otter", "owl",      "panda", "seal",  "sloth", "tapir",  "walrus",
};

namespace {

const char* const kSyllables[] = {
    "ba", "bo", "ri",  "lu",  "ka",  "mi",  "to",  "ne",  "sa",  "zo",  "pe",  "di",  "fa", "gu",
    "ho", "ji", "le",  "mo",  "na",  "pi",  "ru",  "se",  "ti",  "vo",  "wa",  "ya",  "zu", "ke",
    "lo", "me", "qui", "bel", "dor", "fen", "gar", "hil", "mar", "nor", "pel", "ros",
};
// Three of the twelve endings are empty, so a quarter of names end on a bare syllable.
const char* const kEndings[] = {"", "", "", "n", "l", "r", "s", "x", "y", "t", "a", "o"};

// Two or three syllables of 2 or 3 letters plus an ending give 4 to 10 letters. Names are redrawn
// until the length fits. A non-zero exact demands exactly that length; zero accepts 3 to 8. For
// example "qui"+"bel"+"x" becomes "Quibelx". Capitalising works because every syllable begins with
// a lowercase ASCII letter.
std::string MakeName(Rng& rng, size_t exact) {
    for (;;) {
        std::string s;
        int syllables = rng.Range(2, 3);
        for (int i = 0; i < syllables; ++i)
            s += rng.Pick(kSyllables);
        s += rng.Pick(kEndings);
        if (exact ? s.size() != exact : (s.size() < 3 || s.size() > 8)) continue;
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
        return s;
    }
}

}  // namespace

std::vector<ProtoInfo> MakePrototypes() {
    Rng rng(0xD1A2A);
    std::vector<ProtoInfo> protos(210);
    // Prototypes 0..191, species by species; the first three blocks are fixed so that
    // prototype 15 is a bird.
    int sizes[33] = {6, 7, 8};
    // Species 0 to 2 take 6+7+8 = 21 prototypes and species 3 to 32 take 5 each. The remaining
    // 192-21-150 = 21 are spread at random over species 3 to 32. The cap of 8 leaves room for 90
    // extras, so the loop ends.
    int rest = 192 - 21;
    for (int s = 3; s < 33; ++s)
        sizes[s] = 5;
    rest -= 30 * 5;
    while (rest > 0) {
        int s = rng.Range(3, 32);
        if (sizes[s] < 8) {
            ++sizes[s];
            --rest;
        }
    }
    // Blocks follow species order. Species 0 fills 0 to 5, species 1 fills 6 to 12 and species 2
    // fills 13 to 20, so prototype 15 has species 2. The counter ends at 192.
    int p = 0;
    for (int s = 0; s < 33; ++s)
        for (int k = 0; k < sizes[s]; ++k)
            protos[p++].species = s;
    // 192..209: single prototypes of species met before; the last one a dog.
    std::vector<int> order;
    // A Fisher-Yates shuffle of the 32 species other than 8. The first 17 go to prototypes 192 to
    // 208 and 209 takes species 8, so these 18 species are all different. Every species already
    // has at least five prototypes in 0 to 191.
    for (int s = 0; s < 33; ++s)
        if (s != 8) order.push_back(s);
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[rng.Below(static_cast<int>(i))]);
    for (int i = 0; i < 17; ++i)
        protos[192 + i].species = order[i];
    protos[209].species = 8;

    // Starting with the three fixed names keeps drawn names from repeating them. The fixed
    // prototypes draw nothing from rng.
    std::set<std::string> names = {"Dirara", "Twiggy", "Marcel"};
    for (int i = 0; i < 210; ++i) {
        if (i == 0) {
            protos[i].name = "Dirara";
            continue;
        }
        if (i == 15) {
            protos[i].name = "Twiggy";
            continue;
        }
        if (i == 209) {
            protos[i].name = "Marcel";
            continue;
        }
        // Prototype 1, an anteater, gets the longest name: its line "%s (%s)" is the
        // longest of the table.
        std::string s;
        // Redrawn until unused. Prototype 1 asks for exactly 8 letters.
        do
            s = MakeName(rng, i == 1 ? 8 : 0);
        while (names.count(s));
        names.insert(s);
        protos[i].name = s;
    }
    return protos;
}

// ---- Records ------------------------------------------------------------------------

namespace {

// Katakana and Hangul units: texts that have no 8-bit form.
void PutWideText(unsigned char* slot, Rng& rng, int maxChars, int base, int span) {
    // Writes 2 to maxChars big-endian units, each in base..base+span-1. The Hangul call, for
    // example, spans 0xAC00 to 0xD7A3. Units past n are left as the buffer holds them.
    int n = rng.Range(2, maxChars);
    for (int i = 0; i < n; ++i)
        SetBE16(slot + 2 * i, static_cast<uint16_t>(base + rng.Below(span)));
}

// Each byte is widened through unsigned char, so bytes 0x80 to 0xFF become units 0x0080 to 0x00FF
// instead of sign-extended values. No terminator is written; the units after the text stay as the
// buffer holds them.
void PutText(unsigned char* slot, const std::string& s, int maxChars) {
    if (static_cast<int>(s.size()) > maxChars) Fail("text too long for its slot");
    for (size_t i = 0; i < s.size(); ++i)
        SetBE16(slot + 2 * i, static_cast<uint16_t>(static_cast<unsigned char>(s[i])));
}

// Catch phrases per language, at most 10 characters.
const char* const kPhraseEn[] = {
    "zippity",  "bloop",    "hoo-hah", "yessir", "toodles",   "fluff",   "snazzy",  "ba-dum",    "tut tut",
    "kerplunk", "oh my",    "righto",  "squee",  "wowzers",   "nifty",   "pip pip", "chompy",    "zoinks",
    "huzzah",   "okeydoke", "boing",   "yowza",  "flap flap", "hmm hmm", "shucks",  "ding dong",
};
// Literals are split where a letter that is also a hex digit follows an escape. Without the split,
// "\xA1ay!" would read \xA1a as a single escape. The same applies to "b\xE9" "b\xE9", "gr\xFC\xDF"
// "e" and "m\xFC" "de".
const char* const kPhraseEs[] = {
    "ol\xE9",
    "vamos",
    "qu\xE9 tal",
    "\xA1"
    "ay!",
    "mira",
    "venga",
    "se\xF1or",
    "ni\xF1o",
    "claro",
    "ojal\xE1",
    "vale",
    "\xA1"
    "bravo!",
    "ma\xF1"
    "ana",
    "coraz\xF3n",
};
const char* const kPhraseFr[] = {
    "voil\xE0",
    "ch\xE9ri",
    "tr\xE8s bien",
    "oh l\xE0",
    "bof",
    "zut",
    "allez",
    ("b\xE9"
     "b\xE9"),
    "coucou",
    "f\xEAte",
    "ch\xE2teau",
    "hop hop",
};
const char* const kPhraseIt[] = {
    "per\xF2", "cos\xEC", "ecco", "dai", "mamma mia", "allora", "bravo", "citt\xE0", "caff\xE8", "piano", "certo",
};
const char* const kPhraseDe[] = {
    "sch\xF6n",
    "gr\xFC\xDF"
    "e",
    "na ja",
    "jawohl",
    "s\xFC\xDF",
    "tsch\xFC\xDF",
    "klar",
    "los los",
    "m\xFC"
    "de",
    "prima",
    "hallo",
};

// A name in one of the European slots: usually the display name, sometimes with an
// accented vowel.
std::string LocalName(Rng& rng, const std::string& name) {
    // The chance is always drawn, one draw per call. In 12% of calls the first e, a, o or u after
    // the first letter becomes the accented byte. In "Dirara" that is the a at index 3, which
    // becomes 0xE0. A name with no such vowel comes back unchanged.
    if (!rng.Chance(12)) return name;
    std::string s = name;
    for (size_t i = 1; i < s.size(); ++i) {
        switch (s[i]) {
            case 'e':
                s[i] = '\xE9';
                return s;
            case 'a':
                s[i] = '\xE0';
                return s;
            case 'o':
                s[i] = '\xF6';
                return s;
            case 'u':
                s[i] = '\xFC';
                return s;
            default:
                break;
        }
    }
    return s;
}

struct Range16 {
    unsigned first, last;
};

// Uniform over first, first+4, ..., last: (last-first)/4+1 choices. The shirt range 0xA518 to
// 0xAA7C gives 346.
unsigned PickCode(Rng& rng, Range16 r) { return r.first + 4 * rng.Below(static_cast<int>((r.last - r.first) / 4 + 1)); }

// The two ranges minus their gaps are exactly the four "furn" runs of kRuns.
bool IsOfferedFurniture(unsigned code) {
    return (code >= 0x9960 && code <= 0x9BF8 && !(code >= 0x9A60 && code <= 0x9AEC)) ||
           (code >= 0xB3F0 && code <= 0xC244 && !(code >= 0xB5EC && code <= 0xB70C));
}

}  // namespace

// Fixed seed and a fixed order of draws. Reordering any field or draw changes every record after
// it.
std::vector<unsigned char> MakeRecords(const std::vector<ProtoInfo>& protos, const std::vector<ItemInfo>& items) {
    Rng rng(0x5EC0D5);
    std::vector<unsigned char> all(210 * PROTOTYPE_RECORD_SIZE, 0);

    // Item codes that a furniture combo box does not offer (shirts, umbrellas, food, ...).
    std::vector<unsigned> odd;
    // Every named item code outside the four furniture runs.
    for (const ItemInfo& it : items)
        if (!IsOfferedFurniture(it.code) && it.name != "not used") odd.push_back(it.code);
    // 29 records carry 48 such codes: 19 of them two, 10 one.
    std::vector<int> oddCount(210, 0);
    {
        // A shuffle of record indexes. The first 19 get two odd codes and the next 10 get one.
        std::vector<int> idx(210);
        for (int i = 0; i < 210; ++i)
            idx[i] = i;
        for (int i = 209; i > 0; --i)
            std::swap(idx[i], idx[rng.Below(i + 1)]);
        for (int k = 0; k < 29; ++k)
            oddCount[idx[k]] = k < 19 ? 2 : 1;
    }

    for (int i = 0; i < 210; ++i) {
        unsigned char* r = &all[i * PROTOTYPE_RECORD_SIZE];
        SetBE16(r + REC_PROTO_INDEX, static_cast<uint16_t>(i));
        SetBE16(r + REC_DEFAULT_SHIRT, static_cast<uint16_t>(PickCode(rng, {0xA518, 0xAA7C})));
        SetBE16(r + REC_DEFAULT_FLOORING, static_cast<uint16_t>(PickCode(rng, {0xA2C0, 0xA420})));
        SetBE16(r + REC_DEFAULT_WALLPAPER, static_cast<uint16_t>(PickCode(rng, {0x9FA0, 0xA108})));
        SetBE16(r + REC_UMBRELLA, static_cast<uint16_t>(PickCode(rng, {0xAA90, 0xAB14})));
        std::vector<unsigned> furniture(FURNITURE_COUNT);
        for (unsigned& f : furniture) {
            // A quarter of slots get 0xFFF1. Otherwise 20% of codes come from the first block and
            // 80% from the second, redrawn until the code falls in a furniture run rather than a
            // gap.
            if (rng.Chance(25)) {
                f = 0xFFF1;
                continue;
            }
            do
                f = rng.Chance(20) ? PickCode(rng, {0x9960, 0x9BF8}) : PickCode(rng, {0xB3F0, 0xC244});
            while (!IsOfferedFurniture(f));
        }
        // The first odd code goes to an even slot from 0 to 8 and the second to an odd slot from 1
        // to 9, so they never overwrite each other. This needs at least ten furniture slots.
        for (int k = 0; k < oddCount[i]; ++k)
            furniture[rng.Below(5) * 2 + k] = odd[rng.Below(static_cast<int>(odd.size()))];
        for (int k = 0; k < FURNITURE_COUNT; ++k)
            SetBE16(r + REC_FURNITURE + 2 * k, static_cast<uint16_t>(furniture[k]));
        // The range stops before the not-used span 0x95DC to 0x95E4.
        SetBE16(r + REC_MUSIC, static_cast<uint16_t>(PickCode(rng, {0x94B0, 0x95D8})));
        SetBE16(r + REC_EXTRA_WORD, static_cast<uint16_t>(rng.Below(0x10000)));

        const std::string& name = protos[i].name;
        auto nameSlot = [&](int k) { return r + REC_NAMES + NAME_SLOT_SIZE * k; };
        PutWideText(nameSlot(NAME_JPN), rng, 5, 0x30A1, 0x52);
        PutText(nameSlot(NAME_US), name, NAME_MAX_CHARS);
        PutText(nameSlot(NAME_ENG2), name, NAME_MAX_CHARS);
        // Every slot from NAME_SPA to NAME_GER draws its own LocalName, so accents may differ
        // between languages.
        for (int k = NAME_SPA; k <= NAME_GER; ++k)
            PutText(nameSlot(k), LocalName(rng, name), NAME_MAX_CHARS);
        PutWideText(nameSlot(NAME_KOR), rng, 4, 0xAC00, 0x2BA4);

        auto phraseSlot = [&](int k) { return r + REC_PHRASES + PHRASE_SLOT_SIZE * k; };
        // The US phrase is drawn before the Japanese one, and that order fixes all later draws.
        // ENG2 repeats it 80% of the time; otherwise it makes one more draw.
        std::string en = rng.Pick(kPhraseEn);
        PutWideText(phraseSlot(PHRASE_JPN), rng, 6, 0x3041, 0x52);
        PutText(phraseSlot(PHRASE_US), en, PHRASE_MAX_CHARS);
        PutText(phraseSlot(PHRASE_US_SPA), rng.Pick(kPhraseEs), PHRASE_MAX_CHARS);
        PutText(phraseSlot(PHRASE_US_FRA), rng.Pick(kPhraseFr), PHRASE_MAX_CHARS);
        PutText(phraseSlot(PHRASE_ENG2), rng.Chance(80) ? en : std::string(rng.Pick(kPhraseEn)), PHRASE_MAX_CHARS);
        PutText(phraseSlot(PHRASE_SPA), rng.Pick(kPhraseEs), PHRASE_MAX_CHARS);
        PutText(phraseSlot(PHRASE_FRA), rng.Pick(kPhraseFr), PHRASE_MAX_CHARS);
        PutText(phraseSlot(PHRASE_ITA), rng.Pick(kPhraseIt), PHRASE_MAX_CHARS);
        PutText(phraseSlot(PHRASE_GER), rng.Pick(kPhraseDe), PHRASE_MAX_CHARS);
        PutWideText(phraseSlot(PHRASE_KOR), rng, 5, 0xAC00, 0x2BA4);

        // February has 28 days, so no birthday falls on the 29th.
        static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = rng.Range(1, 12);
        r[REC_SPECIES] = static_cast<unsigned char>(protos[i].species);
        r[REC_BIRTH_MONTH] = static_cast<unsigned char>(month);
        r[REC_BIRTH_DAY] = static_cast<unsigned char>(rng.Range(1, kDays[month - 1]));
        // Seven bytes, each in 0 to 255.
        for (int k = 0; k < 7; ++k)
            r[REC_EXTRA_BYTES + k] = static_cast<unsigned char>(rng.Below(256));
    }
    return all;
}
