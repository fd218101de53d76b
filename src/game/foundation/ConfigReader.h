#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "game/foundation/AssetError.h"

namespace game {

// One place in a configuration asset: typed, checked reads whose failures
// throw AssetError naming the file and this place's JSON path.
//
//   ConfigReader reader = ConfigReader::Load("assets/config/UpgradeDataConfig.json");
//   ConfigNode root = reader.Root();
//   int levelMax = root["levelMax"].Int(1, 1000);
//   std::vector<float> vein = root["vein"].SizeBetween(levelMax, 10000).FloatList(-99.0f, 1000.0f);
//
// Every number is read with its allowed range, and a value outside it is refused with that
// range in words ("must be a whole number from 1 to 1000, found 1001"); there is no unchecked
// read, so a new field cannot come in without one.
//
// A node keeps its reader's document alive, so nodes may outlive the reader.
class ConfigNode {
public:
    // The member `name` of this object; missing is an error.
    ConfigNode operator[](std::string_view name) const;
    // The member `name`, or nothing when it is absent (a null counts as absent).
    std::optional<ConfigNode> Optional(std::string_view name) const;
    bool Has(std::string_view name) const;
    // Entry `index` of this list; out of range is an error.
    ConfigNode operator[](std::size_t index) const;

    // Typed reads of this node itself, each within [min, max].
    bool Bool() const;
    int Int(int min, int max) const;
    float Float(float min, float max) const;
    double Double(double min, double max) const;
    std::string String() const;
    // A colour written "#RRGGBB" or "#RRGGBBAA".
    engine::Color Color() const;
    // A non-empty text of at most `maxLength` bytes without control characters (a name that
    // code or a message shows).
    std::string Name(std::size_t maxLength = 64) const;

    // Lists.
    bool IsList() const;
    std::size_t Size() const;              // entries of this list (must be a list)
    const ConfigNode& MinSize(std::size_t count, std::string_view why = {}) const;
    // The list has from `min` to `max` entries.
    const ConfigNode& SizeBetween(std::size_t min, std::size_t max, std::string_view why = {}) const;
    const ConfigNode& ExactSize(std::size_t count, std::string_view why = {}) const;
    std::vector<ConfigNode> Items() const;
    std::vector<float> FloatList(float min, float max) const;
    std::vector<int> IntList(int min, int max) const;

    // This node must be an object holding no members but these (catches a
    // misspelt key that would otherwise be silently ignored).
    void ExpectOnly(std::initializer_list<std::string_view> names) const;

    // Throws AssetError for this node with `problem`.
    [[noreturn]] void Fail(const std::string& problem) const;

    const std::string& Path() const { return path_; }
    const std::string& File() const;
    const nlohmann::json& Json() const { return *json_; }

private:
    friend class ConfigReader;
    struct Document;
    ConfigNode(std::shared_ptr<const Document> doc, const nlohmann::json* json, std::string path)
        : doc_(std::move(doc)), json_(json), path_(std::move(path)) {}

    std::string TypeName() const;
    const nlohmann::json& ExpectList() const;
    const nlohmann::json& ExpectObject() const;

    std::shared_ptr<const Document> doc_;
    const nlohmann::json* json_;
    std::string path_;
};

// A parsed configuration asset.
class ConfigReader {
public:
    // No asset nests deeper than a few levels; the limit keeps a damaged one from
    // exhausting the stack of the parser or of anything that walks the tree.
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

    // Reads and parses a file; a missing or unreadable file or broken JSON
    // throws AssetError naming the file (and the line and column of a syntax error).
    // Every fault of the text is an AssetError: a number beyond the range of a double
    // (naming its field), nesting deeper than kMaxDepth, a member given twice, a file
    // larger than kMaxBytes, text that is not UTF-8.
    static ConfigReader Load(const std::string& path);
    // Parses text; `file` names it in errors.
    static ConfigReader Parse(std::string file, std::string_view text);

    ConfigNode Root() const;
    const std::string& File() const;

private:
    explicit ConfigReader(std::shared_ptr<const ConfigNode::Document> doc) : doc_(std::move(doc)) {}
    std::shared_ptr<const ConfigNode::Document> doc_;
};

}  // namespace game
