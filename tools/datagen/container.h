// Texture containers of the three layouts, made from a palette and pictures.
#pragma once

#include <vector>

#include "art.h"

enum class Layout { Nine, Fifteen, EightBit };

// The container's bytes; padding (may be empty) replaces the zero bytes behind the string
// table from their start, for as many bytes as it holds.
std::vector<unsigned char> BuildContainer(Layout layout, const Art& art, const std::vector<unsigned char>& padding);

// Offset and length of the bytes behind the string table of a layout.
void PaddingArea(Layout layout, int* offset, int* length);
