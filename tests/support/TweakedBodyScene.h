#pragma once
// The body scene with some of the heart's authored values changed, for as long as this lives:
// for tests of a mechanism the authored values reach only slowly or not at all, such as a heart
// that stops in the first beat of a start.
//
//   TweakedBodyScene scene({{"timeComeZeroSetting", 5}});
//   GameHarness game;   // boots on the tweaked scene
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/circulation/BodyScene.h"

namespace game {

class TweakedBodyScene {
 public:
  explicit TweakedBodyScene(const nlohmann::json& heart) {
    std::ifstream in(BodyScene::DefaultPath());
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& [key, value] : heart.items()) {
      // A key the scene does not have would only be refused by the reader; say so here instead.
      EXPECT_TRUE(scene["heart"].contains(key)) << "the heart has no value " << key;
      scene["heart"][key] = value;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = ::testing::TempDir() + "/body_" + (info ? std::string(info->name()) : "scene") + ".json";
    std::ofstream(path_) << scene.dump(2);
    BodyScene::SetPath(path_);
  }
  ~TweakedBodyScene() {
    BodyScene::SetPath(BodyScene::DefaultPath());
    std::remove(path_.c_str());
  }
  TweakedBodyScene(const TweakedBodyScene&) = delete;
  TweakedBodyScene& operator=(const TweakedBodyScene&) = delete;

 private:
  std::string path_;
};

}  // namespace game
