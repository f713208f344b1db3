// Writes the built-in data set into a folder:
//   tovrel_datagen <folder> [--preview <folder> <prototype>...]
// The output depends on nothing but this program: every run writes the same bytes.
// With --preview it also writes each named prototype's pictures as one PPM image.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tables.h"
#include "textures.h"

namespace {

void WriteFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
        std::fprintf(stderr, "datagen: can't write %s\n", path.c_str());
        std::exit(1);
    }
}

void WriteText(const std::string& path, const std::string& text) { WriteFile(path, text.data(), text.size()); }

// A name as it may stand inside a C string: bytes above 0x7F as octal escapes.
std::string Escaped(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x80) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else if (c == '"' || c == '\\' || c < 0x20) {
            std::fprintf(stderr, "datagen: name with a character that needs quoting\n");
            std::exit(1);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// All pictures of one prototype side by side, in its palette, as a binary PPM.
void WritePreview(const std::string& path, const StandardTextureOut& t) {
    Art art = MakeArt(t.art);
    int width = 0, height = 0;
    for (const Picture& p : art.pictures) {
        width += p.width + 4;
        height = std::max(height, p.height);
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 255);
    int x0 = 0;
    for (const Picture& p : art.pictures) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                for (int c = 0; c < 3; ++c)
                    rgb[(static_cast<size_t>(y) * width + x0 + x) * 3 + c] = art.palette.rgb[p.At(x, y)][c];
        x0 += p.width + 4;
    }
    std::string head = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::string all = head + std::string(rgb.begin(), rgb.end());
    WriteText(path, all);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tovrel_datagen <folder> [--preview <folder> <prototype>...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<ProtoInfo> protos = MakePrototypes();
    std::vector<ItemInfo> items = MakeItems();
    std::vector<unsigned char> records = MakeRecords(protos, items);
    std::vector<StandardTextureOut> textures = MakeTextures(protos);

    WriteFile(dir + "/records.bin", records.data(), records.size());

    std::string names;
    for (size_t i = 0; i < protos.size(); ++i)
        names += std::to_string(i) + "\t" + protos[i].name + "\t" + kSpeciesWords[protos[i].species] + "\n";
    WriteText(dir + "/names.txt", names);

    std::string list;
    for (const ItemInfo& it : items) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X", it.code);
        list += std::string(code) + "\t" + Escaped(it.name) + "\n";
    }
    WriteText(dir + "/items.txt", list);

    // Streams one after the other, each at a 4-byte boundary.
    std::vector<unsigned char> packed;
    std::string index;
    for (size_t i = 0; i < textures.size(); ++i) {
        const StandardTextureOut& t = textures[i];
        char line[64];
        std::snprintf(line, sizeof line, "%zu\t%zu\t%zu\t%02X%02X%02X%02X\n", i, packed.size(), t.stream.size(),
                      t.signature[0], t.signature[1], t.signature[2], t.signature[3]);
        index += line;
        packed.insert(packed.end(), t.stream.begin(), t.stream.end());
        packed.resize((packed.size() + 3) & ~static_cast<size_t>(3), 0);
    }
    WriteFile(dir + "/textures.bin", packed.data(), packed.size());
    WriteText(dir + "/textures.txt", index);

    if (argc >= 4 && std::string(argv[2]) == "--preview") {
        for (int k = 4; k < argc; ++k) {
            int i = std::atoi(argv[k]);
            if (i >= 0 && i < static_cast<int>(textures.size()))
                WritePreview(std::string(argv[3]) + "/proto" + std::to_string(i) + ".ppm", textures[i]);
        }
    }
    return 0;
}
