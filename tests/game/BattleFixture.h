#pragma once
// A battle on a shipped map with real Bullet, the presentation (HUD) and the scripted input: the
// scenes registered, the player spawned by entering a map.
#include <memory>

#include <gtest/gtest.h>

#include "controls/zn_FirstPersonController.h"
#include "damage/zn_BodyPartManager.h"
#include "damage/zn_PlayerHealthManager.h"
#include "game/BattleScene.h"
#include "match/BattleData.h"
#include "match/zn_GameManager.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace Testing {

using namespace Korvex;

class BattleFixture : public EngineFixture {
 protected:
  BattleFixture() {
    Engine::Device::Configure({data_.Path(), false, "en_US"});
    auto backend = std::make_unique<Engine::ScriptedInput>();
    input_ = backend.get();
    Engine::InputSystem::Start(std::move(backend));
    loop_->AddSystem(Engine::InputSystem::Instance());
    presentation_ = std::make_unique<Engine::Presentation>();
    loop_->AddSystem(*presentation_);
    RegisterBattleScenes();
    Engine::SceneManager::Register("MainMenu", [] {});
  }
  // As the game shuts down: the loop, then the world's objects, then the presentation they drew on.
  ~BattleFixture() override {
    loop_->RemoveSystem(*presentation_);
    loop_->RemoveSystem(Engine::InputSystem::Instance());
    loop_.reset();
    world_.reset();
  }

  void Enter(const char* map, GameMode mode = GameMode::TDM) {
    BattleData::Current().currentGameMode = mode;
    Engine::SceneManager::LoadSceneImmediate(map);
    ASSERT_NE(CurrentMap(), nullptr);
    ASSERT_NE(zn_GameManager::Instance(), nullptr);
    Frames(30);  // settles on the ground
  }
  zn_GameManager& Manager() { return *zn_GameManager::Instance(); }
  Engine::GameObject& Player() { return *Manager().LocalPlayer.Get(); }
  zn_PlayerHealthManager& Health() { return *Player().GetComponent<zn_PlayerHealthManager>(); }
  zn_FirstPersonController& Movement() { return *Player().GetComponent<zn_FirstPersonController>(); }
  zn_BodyPartManager& Body() { return *Health().BodyManager.Get(); }

  Testing::TempDir data_;
  Engine::ScriptedInput* input_ = nullptr;
  std::unique_ptr<Engine::Presentation> presentation_;
};

}  // namespace Testing
