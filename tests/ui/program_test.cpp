// The program as started from a shell.

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    std::string standardError;
};

// Runs the program through the shell with `environment` changes; keeps only
// what it writes to standard error.
Outcome RunProgram(const std::string& environment) {
    const std::string command = "env " + environment + " '" QUELVANE_PROGRAM "' 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, "popen failed"};
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(GuiProgram, WithoutADisplaySaysSoInOneLineAndFails) {
    const Outcome outcome = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError,
              "quelvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
}

} // namespace
