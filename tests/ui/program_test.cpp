// The program as started from a shell.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

// Runs the program through the shell with `environment` changes and
// `arguments`; keeps only what it writes to standard error, or with
// `standardOutput` only what it writes there.
Outcome RunProgram(const std::string& environment, const std::string& arguments = "", bool standardOutput = false) {
    const std::string command = "env " + environment + " '" QUELVANE_PROGRAM "' " + arguments +
                                (standardOutput ? " 2>/dev/null" : " 2>&1 >/dev/null");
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
    EXPECT_EQ(outcome.output,
              "quelvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
}

// The line of the layout listing that holds control `name`, or "".
std::string ListingLine(const std::string& listing, const std::string& name) {
    const std::size_t at = listing.find("\n{\"name\":\"" + name + "\",");
    if (at == std::string::npos)
        return "";
    return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
}

// The window built off screen, with or without a display, its controls
// listed one a line as its widgets have them.
TEST(GuiProgram, LayoutIsPrintedFromTheBuiltWindow) {
    const Outcome outcome = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "--layout", true);
    const std::string& listing = outcome.output;
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(listing.rfind("{\"client\":{\"width\":603,\"height\":432},\n", 0), 0u) << listing;
    std::size_t controls = 0;
    for (std::size_t at = listing.find("\n{\"name\":"); at != std::string::npos; at = listing.find("\n{\"name\":", at + 1))
        ++controls;
    EXPECT_EQ(controls, 41u);
    EXPECT_EQ(ListingLine(listing, "Shape1").rfind("{\"name\":\"Shape1\",\"kind\":\"drawing area\",\"parent\":\"Form1\","
                                                   "\"rect\":[170,0,400,400],\"inWindow\":[170,0,400,400],", 0),
              0u);
    EXPECT_EQ(ListingLine(listing, "Edit2").rfind("{\"name\":\"Edit2\",\"kind\":\"input box\",\"parent\":\"GroupBox1\","
                                                  "\"rect\":[8,97,113,21],\"inWindow\":[8,95,113,21],\"text\":\"2\",", 0),
              0u);
    const char* cycle[] = {"Edit1", "Button1", "Edit2", "Button2"};
    for (std::size_t i = 0; i < std::size(cycle); ++i)
        EXPECT_NE(ListingLine(listing, cycle[i]).find(",\"tab\":" + std::to_string(i) + ","), std::string::npos) << cycle[i];
    EXPECT_EQ(listing.find("\"explore\":"), std::string::npos) << "Explore opens only when asked for";
}

// The arguments the desktop entry's action `action` starts the program
// with: its Exec line after the program's name.
std::string DesktopActionArguments(const std::string& action) {
    std::ifstream entry(QUELVANE_DESKTOP_ENTRY);
    std::string line;
    bool inAction = false;
    while (std::getline(entry, line)) {
        if (!line.empty() && line[0] == '[')
            inAction = line == "[Desktop Action " + action + "]";
        else if (inAction && line.rfind("Exec=quelvane ", 0) == 0)
            return line.substr(std::string("Exec=quelvane ").size());
    }
    return "";
}

// The desktop entry's "Quelvane with Explore" starts with both windows: the
// listing of what it starts holds the main window as always and Explore,
// its controls in their Tab order.
TEST(GuiProgram, DesktopEntrysExploreActionStartsBothWindows) {
    const std::string arguments = DesktopActionArguments("Explore");
    ASSERT_EQ(arguments, "--explore-window");
    const Outcome outcome =
        RunProgram("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", arguments + " --layout", true);
    const std::string& listing = outcome.output;
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(listing.rfind("{\"client\":{\"width\":603,\"height\":432},\n", 0), 0u) << listing;
    EXPECT_NE(ListingLine(listing, "Button2").find(",\"tab\":3,"), std::string::npos);
    EXPECT_NE(listing.find("\"explore\":{\"title\":\"Quelvane: Explore\",\"controls\":[\n"), std::string::npos) << listing;
    const char* cycle[] = {"Potential", "ShowLines", "Charts", "ProfileChart", "ProfileTable", "ProfileCsv", "ProfilePng",
                           "ProfilePng2x"};
    std::size_t previous = 0;
    for (const char* name : cycle) {
        const std::string line = ListingLine(listing, name);
        const std::size_t at = line.find(",\"tab\":");
        ASSERT_NE(at, std::string::npos) << name;
        const std::size_t tab = std::stoul(line.substr(at + 7));
        EXPECT_TRUE(tab >= previous) << name;
        previous = tab + 1;
    }
    EXPECT_NE(ListingLine(listing, "MethodChart").find(",\"tab\":null,"), std::string::npos) << "on the tab not shown";
}

} // namespace
