#pragma once
// The scene a tutorial step belongs to: a list of one scene takes only that scene's steps.
namespace varnhold {

enum class TutorialScene { Battle, Menu };

}  // namespace varnhold
