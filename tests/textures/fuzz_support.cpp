/*
 * Gives each fuzzer process one scratch folder, made with mkdtemp under TMPDIR (or /tmp when it is
 * unset or empty) and entered with chdir. Between inputs the folder is emptied by a recursive
 * delete, and an atexit hook removes the folder itself. EmptyFuzzScratch relies on
 * EnterFuzzScratch having stored the path first.
 */
#include "fuzz_support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void RemoveBelow(const std::string& path) {
    DIR* d = opendir(path.c_str());
    if (!d) return;
    std::vector<std::string> names;
    // Names are collected first so nothing is deleted while readdir is still walking the folder.
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(path + "/" + n);
    }
    closedir(d);
    for (const std::string& n : names) {
        struct stat st;
        // lstat, not stat, so a link to a folder is unlinked rather than followed into.
        if (lstat(n.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            RemoveBelow(n);
            rmdir(n.c_str());
        } else {
            unlink(n.c_str());
        }
    }
}

std::string g_scratch;

void RemoveScratch() {
    if (g_scratch.empty()) return;
    RemoveBelow(g_scratch);
    rmdir(g_scratch.c_str());
}

}  // namespace

void EnterFuzzScratch() {
    // Only the first call creates a folder; later calls keep the same one.
    if (!g_scratch.empty()) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tovrel-fuzz-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()) || chdir(buf.data()) != 0) {
        std::perror("fuzz scratch folder");
        std::abort();
    }
    g_scratch = buf.data();
    std::atexit(RemoveScratch);
}

void EmptyFuzzScratch() { RemoveBelow(g_scratch); }
