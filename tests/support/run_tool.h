// Test helper: run make_soundtrack as a child process and collect what it
// says on standard error.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int exitCode = -1; // -1 when the program did not exit normally
    std::string stderrText;
};

// Runs the program with args; when fileSizeLimit is non-zero, files it
// writes may not grow beyond that many bytes (writes past it fail).
ToolRun runTool(const std::string &program, const std::vector<std::string> &args,
                long fileSizeLimit = 0);
