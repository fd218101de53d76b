#include "game/foundation/ConfigReader.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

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

std::string NumberText(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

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

int ConfigNode::Int() const {
    if (!json_->is_number()) Fail("must be a whole number, found " + TypeName());
    if (json_->is_number_float()) {
        const double d = json_->get<double>();
        if (d != std::trunc(d)) Fail("must be a whole number, found " + NumberText(d));
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            Fail("is too large: " + NumberText(d));
        }
        return static_cast<int>(d);
    }
    if (json_->is_number_unsigned()) {
        const auto u = json_->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail("is too large: " + std::to_string(u));
        return static_cast<int>(u);
    }
    const auto i = json_->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        Fail("is too large: " + std::to_string(i));
    }
    return static_cast<int>(i);
}

int ConfigNode::Int(int min, int max) const {
    const int v = Int();
    if (v < min || v > max) {
        Fail("must be between " + std::to_string(min) + " and " + std::to_string(max) + ", found " + std::to_string(v));
    }
    return v;
}

double ConfigNode::Double() const {
    if (!json_->is_number()) Fail("must be a number, found " + TypeName());
    return json_->get<double>();
}

float ConfigNode::Float() const {
    const double d = Double();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Fail("is too large for a float: " + NumberText(d));
    return static_cast<float>(d);
}

float ConfigNode::Float(float min, float max) const {
    const float v = Float();
    if (!(v >= min && v <= max)) {
        std::string range;
        if (max == FLT_MAX) {
            range = "must be at least " + NumberText(min);
        } else if (min == -FLT_MAX) {
            range = "must be at most " + NumberText(max);
        } else {
            range = "must be between " + NumberText(min) + " and " + NumberText(max);
        }
        Fail(range + ", found " + NumberText(v));
    }
    return v;
}

std::string ConfigNode::String() const {
    if (!json_->is_string()) Fail("must be a text, found " + TypeName());
    return json_->get<std::string>();
}

bool ConfigNode::IsList() const { return json_->is_array(); }

std::size_t ConfigNode::Size() const { return ExpectList().size(); }

const ConfigNode& ConfigNode::MinSize(std::size_t count, std::string_view why) const {
    const std::size_t n = Size();
    if (n < count) {
        std::string problem = "has " + std::to_string(n) + " entries, needs at least " + std::to_string(count);
        if (!why.empty()) problem += " (" + std::string(why) + ")";
        Fail(problem);
    }
    return *this;
}

std::vector<ConfigNode> ConfigNode::Items() const {
    const std::size_t n = Size();
    std::vector<ConfigNode> items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) items.push_back((*this)[i]);
    return items;
}

std::vector<float> ConfigNode::FloatList() const {
    std::vector<float> out;
    for (const ConfigNode& item : Items()) out.push_back(item.Float());
    return out;
}

std::vector<float> ConfigNode::FloatList(float min, float max) const {
    std::vector<float> out;
    for (const ConfigNode& item : Items()) out.push_back(item.Float(min, max));
    return out;
}

std::vector<int> ConfigNode::IntList() const {
    std::vector<int> out;
    for (const ConfigNode& item : Items()) out.push_back(item.Int());
    return out;
}

void ConfigNode::ExpectOnly(std::initializer_list<std::string_view> names) const {
    for (const auto& [key, value] : ExpectObject().items()) {
        bool known = false;
        for (std::string_view n : names) known = known || n == key;
        if (!known) ConfigNode(doc_, &value, JoinField(path_, key)).Fail("is not a known field");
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

ConfigReader ConfigReader::Parse(std::string file, std::string_view text) {
    auto doc = std::make_shared<ConfigNode::Document>();
    doc->file = std::move(file);
    try {
        doc->root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep where and what.
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        throw AssetError(doc->file, "", "is not valid JSON: " + what);
    }
    return ConfigReader(std::move(doc));
}

ConfigNode ConfigReader::Root() const { return ConfigNode(doc_, &doc_->root, ""); }

const std::string& ConfigReader::File() const { return doc_->file; }

}  // namespace game
