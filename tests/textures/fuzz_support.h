// Shared pieces of the texture fuzzers: inputs copied to exact-size heap blocks (so that
// any read past them is caught), and a scratch folder emptied after every input.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A heap copy of exactly size bytes (never a null pointer).
class ExactCopy {
public:
    ExactCopy(const unsigned char* data, size_t size) : p_(new unsigned char[size ? size : 1]), size_(size) {
        for (size_t i = 0; i < size; i++)
            p_[i] = data[i];
    }
    ~ExactCopy() { delete[] p_; }
    ExactCopy(const ExactCopy&) = delete;
    ExactCopy& operator=(const ExactCopy&) = delete;
    unsigned char* data() { return p_; }
    size_t size() const { return size_; }

private:
    unsigned char* p_;
    size_t size_;
};

// Makes a fresh folder under the temporary folder the current directory (once).
void EnterFuzzScratch();
// Removes everything below the current directory.
void EmptyFuzzScratch();
