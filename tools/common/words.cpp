// Cuts lines of the tools' text formats into words and reads their numbers.
#include "tool_common.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Longest word parseReal reads; longer ones are refused before strtod sees them.
constexpr size_t MAX_REAL_LENGTH = 32;
// Nine digits always fit in 32 bits.
constexpr size_t MAX_WHOLE_DIGITS = 9;
// Bytes of a word quoteWord shows before it cuts the word short.
constexpr size_t MAX_QUOTED_BYTES = 40;

} // namespace

bool isWordSpace(char c) {
    // Six fixed characters rather than isspace, so the answer does not depend on the locale and a
    // negative char needs no cast.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string> splitWords(const std::string &text) {
    std::vector<std::string> words;
    std::string current;
    for (const char c : text) {
        if (!isWordSpace(c)) {
            current += c;
        } else if (!current.empty()) {
            // A space that finds `current` empty is a leading or repeated one, so no empty word is
            // stored: " a  b" gives "a" and "b".
            words.push_back(current);
            current.clear();
        }
    }
    // The last word may have no space after it to end it.
    if (!current.empty()) {
        words.push_back(current);
    }
    return words;
}

std::string trimSpaces(const std::string &text) {
    size_t first = 0;
    while (first < text.size() && isWordSpace(text[first])) {
        ++first;
    }
    size_t end = text.size();
    // Stopping at `first` covers a text of spaces only: for three blanks both ends meet at 3, and
    // the result is empty.
    while (end > first && isWordSpace(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

std::string quoteWord(const std::string &word) {
    static const char HEX[] = "0123456789abcdef";
    std::string out = "'";
    for (size_t i = 0; i < word.size(); ++i) {
        if (i == MAX_QUOTED_BYTES) {
            out += "...";
            break;
        }
        // Unsigned, because a negative char would shift to an index before HEX. Byte 0xe9 gives
        // indexes 14 and 9.
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xfu];
        }
    }
    return out + "'";
}

bool parseWholeNumber(const std::string &word, uint32_t &value) {
    if (word.empty() || word.size() > MAX_WHOLE_DIGITS) {
        return false;
    }
    uint32_t v = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    value = v;
    return true;
}

bool parseReal(const std::string &word, double &value) {
    if (word.empty() || word.size() > MAX_REAL_LENGTH) {
        return false;
    }
    const char first = word[0];
    // strtod would skip leading blanks and accept "nan"; this test refuses both. "-inf" gets past
    // it and is stopped by isfinite.
    if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9'))) {
        return false;
    }
    // strtod sets errno on a range error but does not clear it, so an older error would make a
    // good word fail.
    errno = 0;
    char *end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}
