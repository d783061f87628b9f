// Fills and prints the tools' ToolError.
#include "tool_common.h"

// Fills a ToolError by overwriting all three of its fields, and turns them into one line of text,
// testing the file before the line number.
bool fail(ToolError &error, const std::string &file, int line, const std::string &message) {
    error.file = file;
    error.line = line;
    error.message = message;
    return false;
}

std::string describeError(const ToolError &error) {
    if (error.file.empty()) {
        return error.message;
    }
    if (error.line == 0) {
        return error.file + ": " + error.message;
    }
    return error.file + ":" + std::to_string(error.line) + ": " + error.message;
}
