#pragma once
// The authored layout of the skeleton constructor (assets/scenes/skeleton.json): where the mode
// stands in the world and how its camera frames it, the bones in building order with their
// pictures and places, the tool slots with the constructor each belongs to, and the looks of a
// bone waiting, under construction and built. Read and checked once; a broken file throws
// AssetError naming the file and the field.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace game {

class ConfigNode;

struct BoneLayout {
  std::string name;
  std::string picture;      // a file of art/skeleton/, without ".svg"
  glm::vec2 position{0.0f};
  glm::vec2 size{1.0f};     // a negative width mirrors the picture
  float rotation = 0.0f;    // degrees
};

struct ToolSlotLayout {
  int constructor = 0;
  glm::vec2 anchor{0.0f};   // where the tool hovers, on the right of the skeleton
};

struct BoneLook {
  engine::Color color;
  float glow = 0.0f;
};

struct SkeletonScene {
  glm::vec3 origin{0.0f};
  float startCamSize = 9.5f;
  float showCamSize = 5.35f;
  glm::vec2 cameraCenter{0.0f};
  int constructors = 1;
  std::vector<ToolSlotLayout> toolSlots;
  std::vector<BoneLayout> bones;
  BoneLook tempMat;
  BoneLook buildedMat;
  BoneLook tempMatRef;
  engine::Color baseColor;
  engine::Color buildedColor;
  engine::Color laserColor;
  float toolSize = 0.6f;

  static SkeletonScene Load(const std::string& path);
  static SkeletonScene Parse(const std::string& file, const std::string& text);
  static SkeletonScene FromConfig(const ConfigNode& root);
  // The layout of this process, read on first use and kept.
  static const SkeletonScene& Shared();
  static std::string DefaultPath();
  static void SetPath(std::string path);
  // The bone pictures the layout may name.
  static const std::vector<std::string>& Pictures();
};

}  // namespace game
