// The standard textures: one compressed container per prototype.
#pragma once

#include <array>
#include <vector>

#include "container.h"
#include "tables.h"

struct StandardTextureOut {
    Layout layout;
    std::vector<unsigned char> stream;  // stored bytes: trailing zeros removed
    int tail;                           // zero bytes removed from the stream's end
    std::array<unsigned char, 4> signature;
    ArtParams art;
};

std::vector<StandardTextureOut> MakeTextures(const std::vector<ProtoInfo>& protos);

// The compressed stream of a container, as LZ77Comp writes it.
std::vector<unsigned char> Compress(const std::vector<unsigned char>& container);
