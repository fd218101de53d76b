#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/AssetError.h"

namespace game {

// One place in a configuration asset: typed, checked reads whose failures
// throw AssetError naming the file and this place's JSON path.
//
//   ConfigReader reader = ConfigReader::Load("assets/config/UpgradeDataConfig.json");
//   ConfigNode root = reader.Root();
//   int levelMax = root["levelMax"].Int(1, 1000);
//   std::vector<float> vein = root["vein"].MinSize(levelMax).FloatList();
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

    // Typed reads of this node itself.
    bool Bool() const;
    int Int() const;                       // a whole number within int
    int Int(int min, int max) const;       // ...within [min, max]
    float Float() const;                   // a finite number within float
    float Float(float min, float max) const;
    double Double() const;
    std::string String() const;

    // Lists.
    bool IsList() const;
    std::size_t Size() const;              // entries of this list (must be a list)
    const ConfigNode& MinSize(std::size_t count, std::string_view why = {}) const;
    std::vector<ConfigNode> Items() const;
    std::vector<float> FloatList() const;
    std::vector<float> FloatList(float min, float max) const;
    std::vector<int> IntList() const;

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
    // Reads and parses a file; a missing or unreadable file or broken JSON
    // throws AssetError naming the file (and the line and column of a syntax error).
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
