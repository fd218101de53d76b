#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A text taken from an asset, made fit for one line of an error message: control characters
// escaped (a "\n" inside a JSON string must not split the message) and anything past
// `maxLength` bytes cut with "...". Never cuts inside a UTF-8 sequence.
inline std::string OneLineText(std::string_view text, std::size_t maxLength = 200) {
    std::string out;
    out.reserve(text.size() < maxLength ? text.size() : maxLength + 3);
    std::size_t i = 0;
    for (; i < text.size() && out.size() < maxLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (i < text.size()) {
        // Back up to the start of a UTF-8 sequence so the cut leaves valid text.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "...";
    }
    return out;
}

// An asset's text quoted for a message: "Spleen".
// (Appended rather than concatenated to a literal: GCC 12 warns falsely (-Wrestrict) about
// inserting a literal in front of a temporary string.)
inline std::string QuoteText(std::string_view text) {
    std::string out = "\"";
    out += OneLineText(text, 60);
    out += '"';
    return out;
}

// A broken configuration asset. The message names the file, the field (a
// JSON path such as "upgrades[2].price[7]", empty for the file as a whole)
// and what is wrong, so the author can go straight to it. The message is
// always one line, however the asset's texts are made.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, std::string problem)
        : std::runtime_error(Compose(file, field, problem)),
          file_(std::move(file)),
          field_(std::move(field)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    static std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
        const std::string where = OneLineText(file, 400);
        const std::string what = OneLineText(problem, 400);
        return field.empty() ? where + ": " + what : where + ": " + OneLineText(field, 200) + ": " + what;
    }

    std::string file_;
    std::string field_;
    std::string problem_;
};

}  // namespace game
