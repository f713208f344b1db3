// A log sink that keeps every progress line it receives, in order, for the tests to
// compare with the lines expected.
#pragma once

#include <string>
#include <vector>

#include "util.h"

struct RecordingSink : LogSink {
    std::vector<std::string> lines;
    void AddLine(const char* line) override { lines.push_back(line); }
};
