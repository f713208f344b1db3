// Bytes that lie against an inaccessible page, so that a read or write past their end
// (or before their start) faults at once instead of passing unnoticed.
#ifndef GUARDED_BUFFER_H
#define GUARDED_BUFFER_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

// Puts the bytes in a private anonymous mapping between two PROT_NONE pages, so an access just
// past the chosen edge faults at once.
class GuardedBuffer {
public:
    enum Edge { kGuardAfter, kGuardBefore };

    GuardedBuffer(size_t size, Edge edge, uint8_t fill = 0xAA) : size_(size) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        // Rounds the size up to whole pages: with 4096-byte pages, 5000 gives 8192. A size of 0
        // gives 0, so the two guards touch.
        const size_t span = (size + page - 1) / page * page;
        total_ = span + 2 * page;
        void* p = mmap(nullptr, total_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
        base_ = static_cast<uint8_t*>(p);
        mprotect(base_, page, PROT_NONE);
        mprotect(base_ + page + span, page, PROT_NONE);
        // With kGuardAfter the bytes end where the trailing guard begins: 5000 bytes in an 8192
        // span start 3192 bytes in. With kGuardBefore they start right after the leading guard.
        data_ = edge == kGuardAfter ? base_ + page + span - size : base_ + page;
        memset(data_, fill, size);
    }
    GuardedBuffer(const std::vector<uint8_t>& bytes, Edge edge) : GuardedBuffer(bytes.size(), edge) {
        if (!bytes.empty()) memcpy(data_, bytes.data(), bytes.size());
    }
    ~GuardedBuffer() { munmap(base_, total_); }
    // Copying is deleted because each object unmaps its own mapping when destroyed.
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* data() { return data_; }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(data_, data_ + size_); }

private:
    uint8_t* base_;
    uint8_t* data_;
    size_t size_;
    size_t total_;
};

#endif
