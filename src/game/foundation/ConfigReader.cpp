#include "game/foundation/ConfigReader.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace game {

struct ConfigNode::Document {
    std::string file;
    nlohmann::json root;
};

namespace {

std::string JoinField(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// A number as a person reads it: whole numbers in full ("2147483647"), others in their
// shortest exact form with a short exponent ("0.01", "1e308", "3.5e-5").
std::string NumberText(double v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e16) {
        return std::to_string(static_cast<std::int64_t>(v));
    }
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, result.ptr);
    if (auto e = text.find('e'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        std::string sign;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            if (exponent[0] == '-') sign = "-";
            exponent.erase(0, 1);
        }
        while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
        text = mantissa + "e" + sign + exponent;
    }
    return text;
}

std::string NumberText(float v) {
    // The float's own shortest form: a limit of 0.01f reads "0.01", not 0.009999999776.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e16f) {
        return std::to_string(static_cast<std::int64_t>(v));
    }
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    double asDouble = 0.0;
    std::from_chars(buf, result.ptr, asDouble);
    return NumberText(asDouble);
}

std::string Entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

const std::string& ConfigNode::File() const { return doc_->file; }

void ConfigNode::Fail(const std::string& problem) const { throw AssetError(doc_->file, path_, problem); }

std::string ConfigNode::TypeName() const {
    switch (json_->type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

const nlohmann::json& ConfigNode::ExpectObject() const {
    if (!json_->is_object()) Fail("must be an object, found " + TypeName());
    return *json_;
}

const nlohmann::json& ConfigNode::ExpectList() const {
    if (!json_->is_array()) Fail("must be a list, found " + TypeName());
    return *json_;
}

ConfigNode ConfigNode::operator[](std::string_view name) const {
    const nlohmann::json& obj = ExpectObject();
    auto it = obj.find(name);
    if (it == obj.end()) {
        ConfigNode(doc_, json_, JoinField(path_, name)).Fail("is missing");
    }
    return ConfigNode(doc_, &*it, JoinField(path_, name));
}

std::optional<ConfigNode> ConfigNode::Optional(std::string_view name) const {
    const nlohmann::json& obj = ExpectObject();
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return std::nullopt;
    return ConfigNode(doc_, &*it, JoinField(path_, name));
}

bool ConfigNode::Has(std::string_view name) const { return Optional(name).has_value(); }

ConfigNode ConfigNode::operator[](std::size_t index) const {
    const nlohmann::json& list = ExpectList();
    const std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= list.size()) {
        ConfigNode(doc_, json_, path).Fail("is missing (the list has " + std::to_string(list.size()) + " entries)");
    }
    return ConfigNode(doc_, &list[index], path);
}

bool ConfigNode::Bool() const {
    if (!json_->is_boolean()) Fail("must be true or false, found " + TypeName());
    return json_->get<bool>();
}

namespace {

std::string WholeRange(int min, int max) {
    return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

template <class T>
std::string NumberRange(T min, T max) {
    return "must be a number from " + NumberText(min) + " to " + NumberText(max);
}

// The value of a number node as the asset wrote it.
std::string FoundNumber(const nlohmann::json& j) {
    if (j.is_number_unsigned()) return std::to_string(j.get<std::uint64_t>());
    if (j.is_number_integer()) return std::to_string(j.get<std::int64_t>());
    return NumberText(j.get<double>());
}

}  // namespace

int ConfigNode::Int(int min, int max) const {
    const std::string range = WholeRange(min, max);
    if (!json_->is_number()) Fail(range + ", found " + TypeName());
    const auto refuse = [&] { Fail(range + ", found " + FoundNumber(*json_)); };
    std::int64_t v = 0;
    if (json_->is_number_float()) {
        // A whole number written with a point ("3.0") is still whole.
        const double d = json_->get<double>();
        if (d != std::trunc(d) || d < static_cast<double>(min) || d > static_cast<double>(max)) refuse();
        v = static_cast<std::int64_t>(d);
    } else if (json_->is_number_unsigned()) {
        const auto u = json_->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) refuse();
        v = static_cast<std::int64_t>(u);
    } else {
        v = json_->get<std::int64_t>();
    }
    if (v < min || v > max) refuse();
    return static_cast<int>(v);
}

double ConfigNode::Double(double min, double max) const {
    const std::string range = NumberRange(min, max);
    if (!json_->is_number()) Fail(range + ", found " + TypeName());
    const double d = json_->get<double>();
    // The parser never yields a non-finite number, but the check costs nothing and keeps the
    // promise for any caller.
    if (!std::isfinite(d) || d < min || d > max) Fail(range + ", found " + FoundNumber(*json_));
    return d;
}

float ConfigNode::Float(float min, float max) const {
    const std::string range = NumberRange(min, max);
    if (!json_->is_number()) Fail(range + ", found " + TypeName());
    const double d = json_->get<double>();
    // Beyond float range is refused with the range rather than turned into an infinity; within
    // it the value is compared as the float it becomes, so "3.4e38" meets a limit of 3.4e38f.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(range + ", found " + FoundNumber(*json_));
    }
    const auto f = static_cast<float>(d);
    if (!(f >= min && f <= max)) Fail(range + ", found " + FoundNumber(*json_));
    return f;
}

std::string ConfigNode::String() const {
    if (!json_->is_string()) Fail("must be a text, found " + TypeName());
    return json_->get<std::string>();
}

namespace {

// "#RRGGBB" or "#RRGGBBAA"; false for any other text.
bool ParseHexColor(const std::string& s, engine::Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    out = engine::Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
    return true;
}

}  // namespace

engine::Color ConfigNode::Color() const {
    const std::string text = String();
    engine::Color c;
    if (!ParseHexColor(text, c)) Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + QuoteText(text));
    return c;
}

std::string ConfigNode::Name(std::size_t maxLength) const {
    const std::string text = String();
    const std::string rule = "must be a name of 1 to " + std::to_string(maxLength) + " characters";
    if (text.empty()) Fail(rule + ", found an empty text");
    if (text.size() > maxLength) Fail(rule + ", found " + std::to_string(text.size()));
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) Fail(rule + " without control characters, found " + QuoteText(text));
    }
    return text;
}

bool ConfigNode::IsList() const { return json_->is_array(); }

std::size_t ConfigNode::Size() const { return ExpectList().size(); }

const ConfigNode& ConfigNode::SizeBetween(std::size_t min, std::size_t max, std::string_view why) const {
    const std::size_t n = Size();
    if (n < min || n > max) {
        std::string problem = min == max ? "must have exactly " + Entries(min)
                              : max == std::numeric_limits<std::size_t>::max()
                                  ? "must have at least " + Entries(min)
                                  : "must have from " + std::to_string(min) + " to " + Entries(max);
        problem += ", has " + std::to_string(n);
        if (!why.empty()) problem += " (" + std::string(why) + ")";
        Fail(problem);
    }
    return *this;
}

const ConfigNode& ConfigNode::MinSize(std::size_t count, std::string_view why) const {
    return SizeBetween(count, std::numeric_limits<std::size_t>::max(), why);
}

const ConfigNode& ConfigNode::ExactSize(std::size_t count, std::string_view why) const {
    return SizeBetween(count, count, why);
}

std::vector<ConfigNode> ConfigNode::Items() const {
    const std::size_t n = Size();
    std::vector<ConfigNode> items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) items.push_back((*this)[i]);
    return items;
}

std::vector<float> ConfigNode::FloatList(float min, float max) const {
    std::vector<float> out;
    for (const ConfigNode& item : Items()) out.push_back(item.Float(min, max));
    return out;
}

std::vector<int> ConfigNode::IntList(int min, int max) const {
    std::vector<int> out;
    for (const ConfigNode& item : Items()) out.push_back(item.Int(min, max));
    return out;
}

void ConfigNode::ExpectOnly(std::initializer_list<std::string_view> names) const {
    for (const auto& [key, value] : ExpectObject().items()) {
        bool known = false;
        for (std::string_view n : names) known = known || n == key;
        if (!known) {
            std::string list;
            for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
            ConfigNode(doc_, &value, JoinField(path_, key)).Fail("is not a known field (the fields here are " + list + ")");
        }
    }
}

ConfigReader ConfigReader::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path, "", "cannot be opened (missing or unreadable)");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(path, "", "could not be read");
    return Parse(path, text.str());
}

namespace {

// Builds the document from the parser's events, so the parse can stop with the file, the
// field and the problem: a number beyond double range, nesting past the depth limit, a member
// given twice. The library's own DOM builder would take the last of two equal members and
// report an overflow without saying where.
class DocumentBuilder : public nlohmann::json::json_sax_t {
public:
    DocumentBuilder(const std::string& file, std::string_view text, nlohmann::json& root)
        : file_(file), text_(text), root_(root) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return Refuse(Path(), "holds binary data"); }

    bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
    bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& top = open_.back();
        top.key = std::move(name);
        if (top.node->contains(top.key)) return Refuse(Path(), "is given twice in the same object");
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep where and what.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        if (e.id == 406) {
            // "number overflow parsing '1e309'": the text is sound, one number is not.
            const std::size_t open = what.find('\'');
            const std::size_t close = what.rfind('\'');
            const std::string token =
                open != std::string::npos && close > open ? what.substr(open + 1, close - open - 1) : what;
            return Refuse(Path(), "holds " + OneLineText(token, 40) + ", a number beyond the range any value can have (" +
                                      LineColumn(position) + ")");
        }
        return Refuse("", "is not valid JSON: " + what);
    }

    // The fault found, if the parse stopped.
    std::optional<AssetError> error;

private:
    struct Frame {
        nlohmann::json* node;
        std::string key;  // the member being read, for objects
    };

    std::string LineColumn(std::size_t position) const {
        const std::size_t end = std::min(position, text_.size());
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column > 1 ? column - 1 : 1);
    }

    // The JSON path of the value being read: "heart.radius", "organs[3].position[1]".
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Frame& f = open_[i];
            if (f.node->is_array()) {
                // An outer list's open entry is its last; the innermost is at its next one.
                const std::size_t index = i + 1 < open_.size() ? f.node->size() - 1 : f.node->size();
                path += "[" + std::to_string(index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + f.key;
            }
        }
        return path;
    }

    bool Refuse(std::string field, std::string problem) {
        if (!error) error.emplace(file_, std::move(field), std::move(problem));
        return false;
    }

    // Places a value in the open container (or as the root); the place it took.
    nlohmann::json* Place(nlohmann::json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = open_.back();
        if (top.node->is_array()) {
            top.node->push_back(std::move(value));
            return &top.node->back();
        }
        return &((*top.node)[top.key] = std::move(value));
    }

    template <class V>
    bool Put(V&& v) {
        Place(nlohmann::json(std::forward<V>(v)));
        return true;
    }

    bool Open(nlohmann::json container) {
        if (static_cast<int>(open_.size()) >= ConfigReader::kMaxDepth) {
            return Refuse(Path(), "nests deeper than " + std::to_string(ConfigReader::kMaxDepth) + " levels");
        }
        open_.push_back({Place(std::move(container)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    const std::string& file_;
    std::string_view text_;
    nlohmann::json& root_;
    std::vector<Frame> open_;
};

}  // namespace

ConfigReader ConfigReader::Parse(std::string file, std::string_view text) {
    auto doc = std::make_shared<ConfigNode::Document>();
    doc->file = std::move(file);
    if (text.size() > kMaxBytes) {
        throw AssetError(doc->file, "", "is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB");
    }
    DocumentBuilder builder(doc->file, text, doc->root);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        // The builder reports every fault it is told of; this is the library failing on its own.
        throw AssetError(doc->file, "", std::string("could not be read as JSON: ") + e.what());
    }
    if (builder.error) throw *builder.error;
    if (!ok) throw AssetError(doc->file, "", "is not valid JSON");
    return ConfigReader(std::move(doc));
}

ConfigNode ConfigReader::Root() const { return ConfigNode(doc_, &doc_->root, ""); }

const std::string& ConfigReader::File() const { return doc_->file; }

}  // namespace game
