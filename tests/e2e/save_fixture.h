// A save file of its own for each end-to-end test, in a folder under the system's
// temporary folder, and the start of the real Tovrel.exe on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "driver.h"
#include "resource.h"

class SaveFileTest : public ::testing::Test {
protected:
    // prefix names the test's folder (e2e::NewTempFolder).
    explicit SaveFileTest(const char* prefix) : prefix_(prefix) {}

    void SetUp() override {
        dir_ = e2e::NewTempFolder(prefix_.c_str());
        ASSERT_FALSE(dir_.empty());
        save_ = dir_ + "\\rvforest.dat";
    }
    // Removes the folder with all that the test left in it; a program still running in it
    // must have ended before.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Starts the program (exe, the built one unless given) in the folder, answers its
    // open-file dialog with the save and waits for its main dialog; nullptr when it fails.
    HWND Open(e2e::Program& program, const std::string& exe = TOVREL_EXE) {
        if (!program.Start(e2e::WindowsPath(exe), e2e::Widen(dir_))) return nullptr;
        HWND open = e2e::WaitOpenDialog(program.Pid());
        if (!open || !e2e::AnswerOpenDialog(open, e2e::Widen(save_))) return nullptr;
        return e2e::WaitDialog(program.Pid(), L"Tovrel", IDC_LIST);
    }

    std::string prefix_, dir_, save_;
};
