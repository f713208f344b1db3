// Helpers for the texture tests: a scratch folder to run in, whole-file reads, and
// texture containers made by the layout code with recognisable pixels.
#pragma once

#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

// Creates an empty folder under the system's temporary folder and makes it the current
// directory for the lifetime of the object; removes it afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

bool ReadFile(const std::string& path, Bytes* out);
bool FileExists(const std::string& path);
void WriteFile(const std::string& path, const Bytes& data);
void MakeDir(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> ListDir(const std::string& path);

unsigned int BE32(const Bytes& b, size_t at);
unsigned int BE16(const Bytes& b, size_t at);
void SetBE32(Bytes& b, size_t at, unsigned int v);
void SetBE16(Bytes& b, size_t at, unsigned int v);
unsigned int LE32(const Bytes& b, size_t at);

// A texture container of 9 or 15 pictures (body height 256 or 128, or any other), at 4
// or 8 bits a pixel, with 16 distinct colours in the given format and pixels that vary
// with position and picture (every value below 16).
Bytes MakeTextureContainer(int pictures, int bodyHeight, int bitsPerPixel, unsigned int colourFormat = 2,
                           unsigned int seed = 1);

// The body height of prototype p's standard texture, from the decoded size in its stream's
// header: 256 for the 9-picture layout (17536 bytes), 128 for the 15-picture layout
// (20096 bytes), 0 for any other size.
unsigned int StandardBodyHeight(int p);
