// Procedural pictures: a soft-shaded body with a belly patch, a species pattern, ears
// and paws; eyes in eight states; mouths in six states.  Every picture is drawn from a
// few filled shapes over flat or dithered areas, with fur speckles as the one knob that
// makes a texture more or less detailed.
#include "art.h"

#include <algorithm>
#include <cmath>

#include "rng.h"

namespace {

// Palette indices: the first eight come from the species hue and the last eight from the fixed
// table, in this order in MakePalette.
enum : unsigned char {
    C_OUTLINE,
    C_LIGHT,
    C_MID,
    C_DARK,
    C_BELLY,
    C_PATTERN,
    C_FUR_A,
    C_FUR_B,
    C_LID,
    C_WHITE,
    C_PUPIL,
    C_IRIS,
    C_MOUTH,
    C_TONGUE,
    C_BLUSH,
    C_SHINE,
};

// Standard HSV to RGB: the hue is first wrapped into 0 to 360, so -30 becomes 330 and falls in the
// last sector.
void Hsv(double h, double s, double v, unsigned char out[3]) {
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360.0;
    // c is the chroma, x the second component and m the lift added to all three: h = 90 and s = v
    // = 1 give c = 1, x = 0.5 and m = 0, which in sector 1 is RGB 128, 255, 0.
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h / 60.0)) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    out[0] = static_cast<unsigned char>(std::lround((r + m) * 255));
    out[1] = static_cast<unsigned char>(std::lround((g + m) * 255));
    out[2] = static_cast<unsigned char>(std::lround((b + m) * 255));
}

// Stores a colour in the palette's format and keeps what a reader of that format sees.
void SetColour(Palette& pal, int i, const unsigned char rgb[3]) {
    int r = rgb[0], g = rgb[1], b = rgb[2];
    uint16_t v;
    // Format 1 packs RGB565, then unpacks with LoadPalette's own expressions: 255, 128, 64 packs
    // to 0xFC08 and reads back as 248, 128, 64.
    if (pal.format == 1) {
        v = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        pal.rgb[i][0] = static_cast<unsigned char>((v >> 8) & 0xF8);
        pal.rgb[i][1] = static_cast<unsigned char>((v >> 3) & 0xFC);
        pal.rgb[i][2] = static_cast<unsigned char>((v << 3) & 0xF8);
    } else {
        // Any other format packs opaque RGB5A3 with the top bit set, five bits a channel, matching
        // LoadPalette's 0x8000 branch.
        v = static_cast<uint16_t>(0x8000 | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        pal.rgb[i][0] = static_cast<unsigned char>((v >> 7) & 0xF8);
        pal.rgb[i][1] = static_cast<unsigned char>((v >> 2) & 0xF8);
        pal.rgb[i][2] = static_cast<unsigned char>((v & 0x1F) << 3);
    }
    pal.colours[i] = v;
}

Palette MakePalette(Rng& rng, int species, int variant) {
    Palette pal{};
    // One variant in three gets RGB5A3 (format 2), and the rest get RGB565 (format 1).
    pal.format = variant % 3 == 1 ? 2 : 1;
    // Species hues sit 360/33 degrees apart, shifted by a random amount from rng.Range(-12, 12).
    double hue = species * (360.0 / 33) + rng.Range(-12, 12);
    double sat = 0.25 + rng.Below(40) / 100.0;
    unsigned char c[3];
    struct Tone {
        double dh, s, v;
    };
    const Tone tones[8] = {
        {0, 0.6, 0.18},    // outline
        {0, 0.8, 0.92},    // light
        {0, 1.0, 0.78},    // mid
        {0, 1.1, 0.58},    // dark
        {25, 0.35, 0.97},  // belly
        {180, 0.9, 0.55},  // pattern
        {0, 0.5, 1.0},     // light fur
        {10, 1.2, 0.45},   // dark fur
    };
    for (int i = 0; i < 8; ++i) {
        // Saturation is scaled per tone and capped at 1.0; dh turns the hue for the belly, the
        // pattern and the dark fur.
        Hsv(hue + tones[i].dh, std::min(1.0, sat * tones[i].s), tones[i].v, c);
        SetColour(pal, i, c);
    }
    // Every draw from rng advances the one sequence shared with MakeArt and Body, so moving or
    // adding a draw changes all later pictures from the same seed.
    double eye = rng.Below(360);
    const double fixed[8][3] = {
        {hue, 0.5, 0.25},   // lid line
        {0, 0.0, 1.0},      // white
        {0, 0.0, 0.08},     // pupil
        {eye, 0.7, 0.6},    // iris
        {350, 0.8, 0.55},   // mouth
        {345, 0.45, 0.95},  // tongue
        {5, 0.45, 1.0},     // blush
        {60, 0.08, 1.0},    // shine
    };
    for (int i = 0; i < 8; ++i) {
        Hsv(fixed[i][0], fixed[i][1], fixed[i][2], c);
        SetColour(pal, 8 + i, c);
    }
    return pal;
}

// True inside or on the ellipse, judged by the normalized distance from its centre.
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Pixel centres are tested over the whole picture, so a shape reaching past the edge is clipped.
void FillEllipse(Picture& p, double cx, double cy, double rx, double ry, unsigned char c) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (InEllipse(x + 0.5, y + 0.5, cx, cy, rx, ry)) p.At(x, y) = c;
}

// An ellipse with a ring of another colour.
void RingedEllipse(Picture& p, double cx, double cy, double rx, double ry, unsigned char fill, unsigned char ring) {
    // The ring is the 1.2-pixel band between the outer ellipse and the inner one painted over it.
    FillEllipse(p, cx, cy, rx, ry, ring);
    FillEllipse(p, cx, cy, rx - 1.2, ry - 1.2, fill);
}

// A thick arc of the ellipse around (cx, cy) from angle a0 to a1 (degrees, 0 = right,
// 90 = down).
void Arc(Picture& p, double cx, double cy, double rx, double ry, double a0, double a1, double thick, unsigned char c) {
    // Steps of one degree, stamping a disc of radius thick at each point of the arc.
    for (double a = a0; a <= a1; a += 1.0) {
        double t = a * 3.14159265358979 / 180.0;
        double px = cx + rx * std::cos(t), py = cy + ry * std::sin(t);
        // The integer casts truncate toward zero; the bounds test then drops pixels that fall off
        // the picture.
        for (int y = static_cast<int>(py - thick); y <= static_cast<int>(py + thick); ++y)
            for (int x = static_cast<int>(px - thick); x <= static_cast<int>(px + thick); ++x)
                if (x >= 0 && y >= 0 && x < p.width && y < p.height &&
                    (x + 0.5 - px) * (x + 0.5 - px) + (y + 0.5 - py) * (y + 0.5 - py) <= thick * thick)
                    p.At(x, y) = c;
    }
}

void FillRect(Picture& p, int x0, int y0, int x1, int y1, unsigned char c) {
    // The rectangle is half-open, with x1 and y1 excluded, and it is clipped to the picture.
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
            p.At(x, y) = c;
}

Picture Body(Rng& rng, const ArtParams& a) {
    const int w = 64, h = a.bodyHeight;
    Picture p(w, h);
    // Soft shading: light at the top, dark at the bottom, dithered where bands meet.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Three bands of height h / 3: for h = 64, rows 0 to 20 are light, 21 to 41 mid and 42
            // to 63 dark. The last six rows of each of the first two bands take the next tone on
            // pixels with odd x + y.
            int level = y < h / 3 ? 0 : y < 2 * h / 3 ? 1 : 2;
            int edge = y % (h / 3);
            if (level < 2 && edge >= h / 3 - 6 && ((x + y) & 1)) ++level;
            p.At(x, y) = static_cast<unsigned char>(C_LIGHT + level);
        }
    }
    // Ears at the top, paws at the bottom.
    int ear = rng.Range(8, 14);
    for (int side = 0; side < 2; ++side) {
        double cx = side ? w - 14 : 14;
        RingedEllipse(p, cx, ear * 0.6, ear * 0.7, ear, C_DARK, C_OUTLINE);
        FillEllipse(p, cx, ear * 0.7, ear * 0.35, ear * 0.6, C_BLUSH);
        // The paws are drawn in the same side loop and use no random draws.
        RingedEllipse(p, side ? w - 12 : 12, h - 8, 10, 7, C_PATTERN, C_OUTLINE);
    }
    // The species pattern.
    int kind = a.plain ? 4 : (a.species + a.variant / 7) % 5;
    if (kind == 0) {
        // Stripes three rows thick every h / 10 rows, stopping 16 rows above the bottom.
        for (int y = h / 6; y < h - 16; y += h / 10)
            FillRect(p, 0, y, w, y + 3, C_PATTERN);
    } else if (kind == 1) {
        int spots = rng.Range(6, 14);
        for (int i = 0; i < spots; ++i) {
            double r = rng.Range(3, 7);
            // Drawn in this order whatever the compiler's order of function arguments.
            const int cy = rng.Range(h / 8, h - 20);
            const int cx = rng.Range(4, w - 4);
            RingedEllipse(p, cx, cy, r, r, C_PATTERN, C_OUTLINE);
        }
    } else if (kind == 2) {
        FillRect(p, w / 2 - 5, 0, w / 2 + 5, h, C_PATTERN);
    } else if (kind == 3) {
        // Squares of 4 x 4 pixels in rows 12 pixels apart, with alternate rows shifted by 8 pixels
        // for a checkered look.
        for (int y = 0; y < h; y += 12)
            for (int x = (y / 12) % 2 * 8; x < w; x += 16)
                FillRect(p, x, y, x + 4, y + 4, C_PATTERN);
    }
    // The belly patch, with a heart or a star mark on some.
    double by = h * 0.58, brx = 18 + rng.Below(6), bry = h * 0.26;
    RingedEllipse(p, w / 2.0, by, brx, bry, C_BELLY, C_DARK);
    // rng.Chance(40) is evaluated before !a.plain, so plain pictures use up the same draw and the
    // later draws stay in step.
    if (rng.Chance(40) && !a.plain) RingedEllipse(p, w / 2.0, by - bry * 0.4, 5, 5, C_BLUSH, C_MOUTH);
    // Fur speckles, the detail knob: a higher detail keeps every speckle of a lower one.
    Rng fur(0xF0Bull + static_cast<uint64_t>(a.variant));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = fur.Below(1000);
            unsigned char tone = fur.Chance(50) ? C_FUR_A : C_FUR_B;
            unsigned char& px = p.At(x, y);
            if (r < a.detail && px != C_OUTLINE) px = tone;
        }
    // Extra single speckles come from a third generator, seeded by variant and look, and these
    // also land on outline pixels.
    Rng more(0x5BEC0ull + static_cast<uint64_t>(a.variant) * 1009 + static_cast<uint64_t>(a.look));
    for (int i = 0; i < a.extra; ++i) {
        int x = more.Below(w), y = more.Below(h);
        p.At(x, y) = more.Chance(50) ? C_FUR_A : C_FUR_B;
    }
    return p;
}

Picture Eyes(int state, double spacing, double size) {
    Picture p(64, 32);
    FillRect(p, 0, 0, 64, 32, C_LIGHT);
    for (int side = 0; side < 2; ++side) {
        double cx = side ? 32 + spacing : 32 - spacing, cy = 16;
        double rx = size * 0.8, ry = size;
        // States 3 and 4 move the iris, pupil and shine 3 pixels left or right.
        double look = state == 3 ? -3 : state == 4 ? 3 : 0;
        switch (state) {
            case 2:  // closed
                Arc(p, cx, cy - 2, rx, ry * 0.5, 20, 160, 1.2, C_LID);
                break;
            case 5:  // happy
                Arc(p, cx, cy + 4, rx, ry * 0.7, 200, 340, 1.3, C_LID);
                break;
            default:
                // The default case serves states 0, 1, 3, 4, 6 and 7; state 6 is a wider eye with
                // no iris and a small round pupil.
                RingedEllipse(p, cx, cy, state == 6 ? rx + 2 : rx, state == 6 ? ry + 2 : ry, C_WHITE, C_OUTLINE);
                if (state != 6) FillEllipse(p, cx + look, cy + 1, rx * 0.6, ry * 0.6, C_IRIS);
                FillEllipse(p, cx + look, cy + 1, state == 6 ? 1.6 : rx * 0.3, state == 6 ? 1.6 : ry * 0.3, C_PUPIL);
                // A two-by-two shine up and to the left of the pupil's centre.
                FillRect(p, static_cast<int>(cx + look - 2), static_cast<int>(cy - 3), static_cast<int>(cx + look),
                         static_cast<int>(cy - 1), C_SHINE);
                if (state == 1 || state == 7) {  // half shut, sleepy
                    // State 1 lowers a flat lid to the eye's centre, and state 7 starts it 2
                    // pixels higher and slants it, mirrored between the two eyes. Pixels above
                    // that line and inside the eye grown by one pixel are painted dark.
                    double lid = state == 1 ? cy : cy - 2;
                    for (int y = 0; y < 32; ++y)
                        for (int x = 0; x < 64; ++x)
                            if (y < lid + (state == 7 ? (x - cx) * (side ? 0.3 : -0.3) : 0) &&
                                InEllipse(x + 0.5, y + 0.5, cx, cy, rx + 1, ry + 1))
                                p.At(x, y) = C_DARK;
                    // With ry at 0.1, the upper half arc is a near-flat lid line across the eye at
                    // height lid.
                    Arc(p, cx, lid, rx, 0.1, 180, 360, 1.0, C_LID);
                }
                break;
        }
        // Blush under both eyes for states 5 and 6.
        if (state == 5 || state == 6) FillEllipse(p, cx + (side ? 6 : -6), 27, 5, 2.5, C_BLUSH);
    }
    return p;
}

Picture Mouth(int state, double width) {
    Picture p(64, 32);
    FillRect(p, 0, 0, 64, 32, C_LIGHT);
    const double cx = 32, cy = 12;
    // Every state past 4 draws the grin.
    switch (state) {
        case 0:  // smile
            Arc(p, cx, cy, width, 8, 20, 160, 1.3, C_OUTLINE);
            break;
        case 1:  // open
            RingedEllipse(p, cx, cy + 4, width * 0.6, 7, C_MOUTH, C_OUTLINE);
            FillEllipse(p, cx, cy + 8, width * 0.4, 3, C_TONGUE);
            break;
        case 2:  // wide open with teeth
            RingedEllipse(p, cx, cy + 4, width, 10, C_MOUTH, C_OUTLINE);
            FillRect(p, static_cast<int>(cx - width * 0.6), static_cast<int>(cy - 5),
                     static_cast<int>(cx + width * 0.6), static_cast<int>(cy - 2), C_WHITE);
            FillEllipse(p, cx, cy + 10, width * 0.6, 3.5, C_TONGUE);
            break;
        case 3:  // frown
            Arc(p, cx, cy + 12, width * 0.8, 7, 200, 340, 1.3, C_OUTLINE);
            break;
        case 4:  // "o"
            RingedEllipse(p, cx, cy + 3, 4.5, 5.5, C_MOUTH, C_OUTLINE);
            break;
        default:  // grin
            RingedEllipse(p, cx, cy + 2, width, 6, C_WHITE, C_OUTLINE);
            // The teeth are one-pixel outline bars every 4 pixels across the grin.
            for (double x = cx - width + 4; x < cx + width - 2; x += 4)
                FillRect(p, static_cast<int>(x), static_cast<int>(cy - 3), static_cast<int>(x) + 1,
                         static_cast<int>(cy + 8), C_OUTLINE);
            break;
    }
    return p;
}

}  // namespace

Art MakeArt(const ArtParams& a) {
    // The seed mixes only variant and look; the species reaches the art through the palette hue
    // and the pattern kind.
    Rng rng(0xA27000ull + static_cast<uint64_t>(a.variant) * 7919 + static_cast<uint64_t>(a.look) * 104729);
    Art art;
    art.palette = MakePalette(rng, a.species, a.variant);
    // These draws come after the palette's and before Body's, so their order shapes every picture.
    double spacing = rng.Range(11, 16), size = rng.Range(8, 11), width = rng.Range(9, 15);
    art.pictures.push_back(Body(rng, a));
    // The pictures follow the order of BresLayoutTexture's names: the body, then e.0 to e.7, then
    // a.mouths mouths.
    for (int s = 0; s < 8; ++s)
        art.pictures.push_back(Eyes(s, spacing, size));
    for (int s = 0; s < a.mouths; ++s)
        art.pictures.push_back(Mouth(s, width));
    return art;
}
