// Texture containers of the three layouts, assembled from a palette and pictures.
#pragma once

#include <vector>

#include "art.h"

enum class Layout { Nine, Fifteen, EightBit };

// The container's bytes; padding (may be empty) replaces the zero bytes behind the string
// table from its start, for as many bytes as it holds.
std::vector<unsigned char> BuildContainer(Layout layout, const Art& art,
                                          const std::vector<unsigned char>& padding);

// Offset and length of the bytes behind the string table of a layout.
void PaddingArea(Layout layout, int* offset, int* length);

// The 8-bit pixel data of a picture in tiles of 8 pixels by 4 rows (left to right, then
// row of tiles by row of tiles from the top).
std::vector<unsigned char> TileCI8(const Picture& p);
