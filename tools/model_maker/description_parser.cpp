// Reads the line-based drawing description: blocks of commands opened by
// `shape`, `glyph` or `frame` and closed by `end`, with `#` comments.
#include "description_parser.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// What each drawing command takes: its minimum and maximum count of numbers,
// and whether a name (use) or a text (text, ctext) follows them.
struct CommandForm {
    // The command word, compared whole and with case by findForm().
    const char *op;
    // Both limits are inclusive and count numbers only, not the command word, the name or the
    // text.
    size_t minNumbers;
    size_t maxNumbers;
    bool takesName;
    bool takesText;
};

// A text command needs equal limits, because parseCommand() reads exactly maxNumbers numbers
// before it takes the rest as text. The rule that line and loop take x y pairs is not in this
// table but at the end of parseCommand(); with it, their minimums of 4 and 6 mean two and three
// points.
const CommandForm COMMAND_FORMS[] = {
    {"line", 4, 100000, false, false}, {"loop", 6, 100000, false, false},
    {"arc", 6, 7, false, false},       {"ellipse", 4, 5, false, false},
    {"wave", 5, 6, false, false},      {"text", 3, 3, false, true},
    {"ctext", 3, 3, false, true},      {"use", 2, 5, true, false},
};

// The pointer leads into the constant table, so it stays valid; an unknown word gives nullptr.
const CommandForm *findForm(const std::string &op) {
    for (const CommandForm &form : COMMAND_FORMS) {
        if (op == form.op) {
            return &form;
        }
    }
    return nullptr;
}

// The whole token has to be a number: for "12ms" strtod stops at the 'm', `end` falls short of the
// token's end and the result is false. `value` may have been overwritten even then.
bool parseNumber(const std::string &token, double &value) {
    if (token.empty()) {
        return false;
    }
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    char *end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return errno == 0 && end == token.c_str() + token.size();
}

// Goes through parseNumber(), so "1e3" is accepted as 1000, while "2.5" fails the floor test. The
// range test is negated as a whole so that NaN, for which every comparison is false, is refused
// too. `value` changes only on success.
bool parseInt(const std::string &token, int &value) {
    double number = 0.0;
    // Bounded first, so the conversion to int is defined.
    if (!parseNumber(token, number) || !(number >= -1e9 && number <= 1e9) ||
        number != std::floor(number)) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// Also strips '\r', so files with CR LF line ends read the same as others.
std::string trim(const std::string &s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> splitWords(const std::string &s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The reader's position: which block is open, if any.
struct ParseState {
    // A glyph opens a Shape block too. `shape` is in use while the block is Shape and `frame`
    // while it is Frame; at other times they hold leftovers from the last block.
    enum class Block { None, Shape, Frame } block = Block::None;
    ShapeDef shape;
    FrameDef frame;
};

// `line` must hold at least one word, since words[0] is read at once; parseLine() returns early on
// blank lines. On failure `command` may be half filled, and the caller drops it.
bool parseCommand(const std::string &line, const std::string &where, Command &command,
                  std::string &error) {
    const std::vector<std::string> words = splitWords(line);
    const CommandForm *form = findForm(words[0]);
    if (form == nullptr) {
        error = where + ": unknown command '" + words[0] + "'";
        return false;
    }
    command = Command{};
    command.op = words[0];
    command.where = where;
    size_t next = 1;
    if (form->takesName) {
        if (words.size() < 2) {
            error = where + ": '" + command.op + "' needs a shape name";
            return false;
        }
        command.word = words[1];
        next = 2;
    }
    // A text command takes a fixed count, here 3, and leaves the rest alone; for the others every
    // remaining word must be a number. "use leaf 10 20" has next = 2 and so reads two numbers.
    const size_t numberCount = form->takesText ? form->maxNumbers : words.size() - next;
    for (size_t i = 0; i < numberCount; ++i) {
        double value = 0.0;
        if (next + i >= words.size() || !parseNumber(words[next + i], value)) {
            error = where + ": '" + command.op + "' expects " + std::to_string(numberCount) +
                    " numbers";
            return false;
        }
        command.numbers.push_back(value);
    }
    if (form->takesText) {
        // The text is the rest of the line after the numbers, quotes optional.
        size_t pos = 0;
        // Steps over the command word and its numbers in the line itself, four words for `text`,
        // instead of joining `words` again, so the spacing inside the text is kept. If the line
        // ends there, `pos` becomes npos and the text is empty.
        for (size_t i = 0; i < next + numberCount; ++i) {
            pos = line.find_first_not_of(" \t", pos);
            pos = line.find_first_of(" \t", pos);
        }
        std::string text = pos == std::string::npos ? "" : trim(line.substr(pos));
        // Takes off one pair of quotes, and what is inside is not trimmed, so quotes can keep
        // spaces at the ends. The size test stops a lone quote from counting as both the first and
        // the last.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            text = text.substr(1, text.size() - 2);
        }
        if (text.empty()) {
            error = where + ": '" + command.op + "' needs a text after its numbers";
            return false;
        }
        command.word = text;
    }
    const size_t count = command.numbers.size();
    if (count < form->minNumbers || count > form->maxNumbers) {
        error = where + ": '" + command.op + "' takes " + std::to_string(form->minNumbers) +
                (form->maxNumbers == form->minNumbers ? ""
                                                      : " to " + std::to_string(form->maxNumbers)) +
                " numbers, not " + std::to_string(count);
        return false;
    }
    if ((command.op == "line" || command.op == "loop") && count % 2 != 0) {
        error = where + ": '" + command.op + "' needs x y pairs";
        return false;
    }
    return true;
}

// frame N [at X Y] [segments S] [: caption]
bool parseFrameHeader(const std::string &line, const std::string &where, FrameDef &frame,
                      std::string &error) {
    // Only the first colon divides the line, so a caption may contain more of them. With no colon,
    // substr(0, npos) gives the whole line.
    const size_t colon = line.find(':');
    std::vector<std::string> words = splitWords(line.substr(0, colon));
    frame = FrameDef{};
    frame.where = where;
    if (colon != std::string::npos) {
        frame.caption = trim(line.substr(colon + 1));
    }
    if (words.size() < 2 || !parseInt(words[1], frame.index) || frame.index < 0) {
        error = where + ": 'frame' needs a frame index of 0 or more";
        return false;
    }
    // Each clause moves `i` past its own words, three for "at X Y" and two for "segments S".
    // "frame 3 at 10 20 segments 8" goes 2, 5, 7 and stops at its seven words. The clauses may
    // come in either order, and a repeated one overwrites the earlier values.
    for (size_t i = 2; i < words.size();) {
        if (words[i] == "at" && i + 2 < words.size() && parseNumber(words[i + 1], frame.atX) &&
            parseNumber(words[i + 2], frame.atY)) {
            i += 3;
        } else if (words[i] == "segments" && i + 1 < words.size() &&
                   parseInt(words[i + 1], frame.segments) && frame.segments > 0) {
            i += 2;
        } else {
            error = where + ": 'frame' expects 'at X Y' and 'segments N' (N above 0), not '" +
                    words[i] + "'";
            return false;
        }
    }
    return true;
}

bool parseLine(const std::string &raw, const std::string &where, ParseState &state,
               Description &description, std::string &error) {
    // The comment is cut off before anything else is looked at, quotes included, so neither a text
    // nor a caption can contain '#'.
    const std::string line = trim(raw.substr(0, raw.find('#')));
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
        if (op == "glyph" && words.size() == 3 && words[1].size() == 1) {
            // Glyphs go into the same list as shapes, told apart by the prefix: "glyph A 5" is
            // stored as "glyph:A" with an advance of 5.
            state.shape = ShapeDef{"glyph:" + words[1], 0.0, {}, where};
            if (!parseNumber(words[2], state.shape.advance) || state.shape.advance <= 0.0) {
                error = where + ": 'glyph' needs a width above 0";
                return false;
            }
            state.block = ParseState::Block::Shape;
            return true;
        }
        if (op == "frame") {
            state.block = ParseState::Block::Frame;
            return parseFrameHeader(line, where, state.frame, error);
        }
        error =
            where + ": expected 'shape NAME', 'glyph C WIDTH' or 'frame N ...', not '" + op + "'";
        return false;
    }
    // "end" with more words after it is not a close; it goes on to parseCommand() and fails as an
    // unknown command. So does "shape", "glyph" or "frame" inside an open block, which is why
    // blocks cannot nest.
    if (op == "end" && words.size() == 1) {
        if (state.block == ParseState::Block::Shape) {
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

// Stops at the first error. Finished blocks are appended to `description`, which is not cleared
// first, so after a failure it still holds the blocks closed before the bad line.
bool parseDescriptionText(const std::string &text, const std::string &name,
                          Description &description, std::string &error) {
    std::istringstream in(text);
    std::string raw;
    ParseState state;
    int lineNumber = 0;
    std::string openedAt;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string where = name + ":" + std::to_string(lineNumber);
        // One line can open a block or close one but not both, so comparing the state before and
        // after the line is enough to catch an opening.
        const bool wasOpen = state.block != ParseState::Block::None;
        if (!parseLine(raw, where, state, description, error)) {
            return false;
        }
        if (!wasOpen && state.block != ParseState::Block::None) {
            openedAt = where;
        }
    }
    if (state.block != ParseState::Block::None) {
        // Names the line that opened the block, since the end of the text would not show which
        // block was left open.
        error = openedAt + ": block is not closed by 'end'";
        return false;
    }
    return true;
}

bool parseDescriptionFile(const std::string &path, Description &description, std::string &error) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": cannot open the drawing file";
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    // fread returns 0 both at the end of the file and on an error, so ferror has to tell them
    // apart, and it must be asked before the file is closed.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        error = path + ": cannot read the drawing file";
        return false;
    }
    // The path becomes the name in front of each line number, so errors read "path:12: ...".
    return parseDescriptionText(text, path, description, error);
}
