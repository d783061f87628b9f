// Reads the line-based drawing description: blocks of commands opened by
// `shape`, `glyph` or `frame` and closed by `end`, with `#` comments.
#include "description_parser.h"

#include "line_art_model.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace {

// What each drawing command takes: its minimum and maximum count of numbers,
// and whether a name (use) or a text (text, ctext) follows them.
struct CommandForm {
    const char *op;
    size_t minNumbers;
    // Equal to minNumbers for the commands that take a text, since parseCommand uses it to tell
    // where the numbers stop and the text starts.
    size_t maxNumbers;
    bool takesName;
    bool takesText;
};

const CommandForm COMMAND_FORMS[] = {
    {"line", 4, 100000, false, false}, {"loop", 6, 100000, false, false},
    {"arc", 6, 7, false, false},       {"ellipse", 4, 5, false, false},
    {"wave", 5, 6, false, false},      {"text", 3, 3, false, true},
    {"ctext", 3, 3, false, true},      {"use", 2, 5, true, false},
};

const CommandForm *findForm(const std::string &op) {
    for (const CommandForm &form : COMMAND_FORMS) {
        if (op == form.op) {
            return &form;
        }
    }
    return nullptr;
}

// A frame index or segment count: a whole number, written in digits.
bool parseCount(const std::string &word, int &value) {
    uint32_t number = 0;
    if (!parseWholeNumber(word, number)) {
        return false;
    }
    // Nine digits at most, so the value also fits a signed 32-bit int.
    value = static_cast<int>(number);
    return true;
}

// What follows the first `count` words of `line`, without the spaces around it.
std::string restAfterWords(const std::string &line, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        // Uses the same word spaces as splitWords, so `count` means the same words here as in the
        // caller's list.
        while (pos < line.size() && isWordSpace(line[pos])) {
            ++pos;
        }
        while (pos < line.size() && !isWordSpace(line[pos])) {
            ++pos;
        }
    }
    return trimSpaces(line.substr(pos));
}

// The reader's position: which block is open, if any.
struct ParseState {
    // `shape` is meaningful only while `block` is Shape, and `frame` only while it is Frame.
    // Outside its block each keeps what the last one left, until the next opening line replaces
    // it.
    enum class Block { None, Shape, Frame } block = Block::None;
    ShapeDef shape;
    FrameDef frame;
};

// Reads the words from left to right: command, shape name if the form has one, numbers, then the
// text if it has one. `line` must hold at least one word, because words[0] is read unchecked;
// parseLine returns early on blank lines.
bool parseCommand(const std::string &line, const SourceLine &where, Command &command,
                  ToolError &error) {
    const std::vector<std::string> words = splitWords(line);
    const CommandForm *form = findForm(words[0]);
    if (form == nullptr) {
        return fail(error, where.file, where.line, "unknown command " + quoteWord(words[0]));
    }
    command = Command{};
    command.op = words[0];
    command.where = where;
    size_t next = 1;
    if (form->takesName) {
        if (words.size() < 2) {
            return fail(error, where.file, where.line, "'" + command.op + "' needs a shape name");
        }
        command.word = words[1];
        next = 2;
    }
    // A text command reads a fixed count of numbers, so "text 10 20 2 HELLO 5" keeps "HELLO 5" as
    // its text. For the others every remaining word must be a number, and a stray word fails in
    // parseReal.
    const size_t numberCount = form->takesText ? form->maxNumbers : words.size() - next;
    for (size_t i = 0; i < numberCount && next + i < words.size(); ++i) {
        double value = 0.0;
        if (!parseReal(words[next + i], value)) {
            return fail(error, where.file, where.line,
                        "'" + command.op + "' expects a finite number, not " +
                            quoteWord(words[next + i]));
        }
        command.numbers.push_back(value);
    }
    const size_t count = command.numbers.size();
    // A line with too few words ends the loop above early and is caught here, by the count of
    // numbers read.
    if (count < form->minNumbers || count > form->maxNumbers) {
        return fail(error, where.file, where.line,
                    "'" + command.op + "' takes " + std::to_string(form->minNumbers) +
                        (form->maxNumbers == form->minNumbers
                             ? ""
                             : " to " + std::to_string(form->maxNumbers)) +
                        " numbers, not " + std::to_string(count));
    }
    if (form->takesText) {
        // The text is the rest of the line after the numbers, quotes optional.
        std::string text = restAfterWords(line, next + numberCount);
        // Quotes come off only as a pair, and the length test keeps a lone quote from counting as
        // both. Spaces inside the quotes survive, as trimming came before. A pair with nothing
        // between becomes empty and is refused below.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            text = text.substr(1, text.size() - 2);
        }
        if (text.empty()) {
            return fail(error, where.file, where.line,
                        "'" + command.op + "' needs a text after its numbers");
        }
        command.word = text;
    }
    // The table cannot express this: seven numbers are within the range of `loop` but leave an x
    // without its y.
    if ((command.op == "line" || command.op == "loop") && count % 2 != 0) {
        return fail(error, where.file, where.line, "'" + command.op + "' needs x y pairs");
    }
    return true;
}

// frame N [at X Y] [segments S] [: caption]
bool parseFrameHeader(const std::string &line, const SourceLine &where, FrameDef &frame,
                      ToolError &error) {
    // Only the first colon divides the line, so a caption may hold more colons, or words such as
    // `at`. Without a colon, npos makes substr take the whole line.
    const size_t colon = line.find(':');
    const std::vector<std::string> words = splitWords(line.substr(0, colon));
    // Clears the commands, offset and segment count left by the previous frame.
    frame = FrameDef{};
    frame.where = where;
    if (colon != std::string::npos) {
        frame.caption = trimSpaces(line.substr(colon + 1));
    }
    // parseCount accepts no sign, so the index needs only an upper bound.
    if (words.size() < 2 || !parseCount(words[1], frame.index) ||
        frame.index >= MODEL_FRAME_COUNT_MAX) {
        return fail(error, where.file, where.line,
                    "'frame' needs a frame index from 0 to " +
                        std::to_string(MODEL_FRAME_COUNT_MAX - 1));
    }
    for (size_t i = 2; i < words.size();) {
        // Each option moves `i` past its own arguments. For "frame 3 at 10 -5 segments 200" it
        // goes from 2 to 5 to 7, the word count, and the loop ends. A missing or malformed
        // argument falls to the last branch, which names the option word. An option given twice
        // keeps its last values.
        if (words[i] == "at" && i + 2 < words.size() && parseReal(words[i + 1], frame.atX) &&
            parseReal(words[i + 2], frame.atY)) {
            i += 3;
        } else if (words[i] == "segments" && i + 1 < words.size() &&
                   parseCount(words[i + 1], frame.segments) && frame.segments > 0) {
            // Tested apart from the condition above so that a count that is too large gets a
            // message with the limit, while 0 gets the general one.
            if (frame.segments > MAX_FRAME_SEGMENTS) {
                return fail(error, where.file, where.line,
                            "'frame' takes at most " + std::to_string(MAX_FRAME_SEGMENTS) +
                                " segments, not " + std::to_string(frame.segments));
            }
            i += 2;
        } else {
            return fail(error, where.file, where.line,
                        "'frame' expects 'at X Y' and 'segments N' (N above 0), not " +
                            quoteWord(words[i]));
        }
    }
    return true;
}

// The open block decides how a line is read: with none open it must open one, otherwise it is
// `end` or a command. Blocks do not nest, since `shape` inside a block reaches parseCommand, whose
// table lacks it. After a failure `state` may be half changed, so the caller stops reading.
bool parseLine(const std::string &raw, const SourceLine &where, ParseState &state,
               Description &description, ToolError &error) {
    // The comment is cut before anything else is looked at, so a `#` inside a quoted text or a
    // caption starts one too.
    const std::string line = trimSpaces(raw.substr(0, raw.find('#')));
    if (line.empty()) {
        return true;
    }
    const std::vector<std::string> words = splitWords(line);
    const std::string &op = words[0];
    if (state.block == ParseState::Block::None) {
        if (op == "shape" && words.size() == 2) {
            state.shape = ShapeDef{words[1], 0.0, {}, where};
            state.block = ParseState::Block::Shape;
            return true;
        }
        // The character is one byte and cannot be a word space, as splitWords cuts at those.
        // "glyph A 12" is stored as the shape "glyph:A" with advance 12.
        if (op == "glyph" && words.size() == 3 && words[1].size() == 1) {
            state.shape = ShapeDef{"glyph:" + words[1], 0.0, {}, where};
            if (!parseReal(words[2], state.shape.advance) || state.shape.advance <= 0.0) {
                return fail(error, where.file, where.line, "'glyph' needs a width above 0");
            }
            state.block = ParseState::Block::Shape;
            return true;
        }
        if (op == "frame") {
            state.block = ParseState::Block::Frame;
            return parseFrameHeader(line, where, state.frame, error);
        }
        return fail(error, where.file, where.line,
                    "expected 'shape NAME', 'glyph C WIDTH' or 'frame N ...', not " +
                        quoteWord(op));
    }
    // With more words on the line, `end` is passed to parseCommand and refused as an unknown
    // command.
    if (op == "end" && words.size() == 1) {
        if (state.block == ParseState::Block::Shape) {
            // A block joins the description only here, so one that fails midway is not added,
            // while blocks closed earlier stay.
            description.shapes.push_back(state.shape);
        } else {
            description.frames.push_back(state.frame);
        }
        state.block = ParseState::Block::None;
        return true;
    }
    Command command;
    if (!parseCommand(line, where, command, error)) {
        return false;
    }
    if (state.block == ParseState::Block::Shape) {
        state.shape.commands.push_back(command);
    } else {
        state.frame.commands.push_back(command);
    }
    return true;
}

} // namespace

// The state is local to one call, so a block cannot begin in one file and end in the next.
bool parseDescriptionText(const std::string &text, const std::string &name,
                          Description &description, ToolError &error) {
    std::istringstream in(text);
    std::string raw;
    ParseState state;
    int lineNumber = 0;
    SourceLine openedAt;
    // getline removes the line feed only; the carriage return of a CRLF file goes later, when
    // parseLine trims the line.
    while (std::getline(in, raw)) {
        ++lineNumber;
        const SourceLine where{name, lineNumber};
        const bool wasOpen = state.block != ParseState::Block::None;
        if (!parseLine(raw, where, state, description, error)) {
            return false;
        }
        // Remembers the line that opened the block, so that a missing `end` is reported there and
        // not at the end of the file.
        if (!wasOpen && state.block != ParseState::Block::None) {
            openedAt = where;
        }
    }
    if (state.block != ParseState::Block::None) {
        return fail(error, openedAt.file, openedAt.line, "block is not closed by 'end'");
    }
    return true;
}

bool parseDescriptionFile(const std::string &path, Description &description, ToolError &error) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return fail(error, path, 0, "cannot open the drawing file");
    }
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before fclose.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    // Tested before parsing, so a file read in part adds nothing to the description.
    if (readFailed) {
        return fail(error, path, 0, "cannot read the drawing file");
    }
    return parseDescriptionText(text, path, description, error);
}
