#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A broken configuration asset. The message names the file, the field (a
// JSON path such as "upgrades[2].price[7]", empty for the file as a whole)
// and what is wrong, so the author can go straight to it.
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
        return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
    }

    std::string file_;
    std::string field_;
    std::string problem_;
};

}  // namespace game
