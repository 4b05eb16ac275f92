/*
 * Turns one finger's movement into look input. Update asks the touch helper which finger may steer
 * and stores that finger's movement for the frame, and GetInput scales the stored values when the
 * look step reads them.
 */
#include "touch/zn_TouchPad.h"

#include "match/zn_EventHandler.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "touch/zn_TouchHelper.h"

void zn_TouchPad::Awake() {
  Claim();
  roundEnd_ = zn_EventHandler::OnRoundEnd().Subscribe([this] { Reset(); });
  death_ = zn_EventHandler::onLocalPlayerDeath().Subscribe([this] { Reset(); });
}

void zn_TouchPad::OnDestroy() {
  roundEnd_.Reset();
  death_.Reset();
  Release();
}

void zn_TouchPad::Reset() { Horizontal = Vertical = 0; }

// Without a usable finger the last values stay until a frame with one.
void zn_TouchPad::Update() {
  const zn_TouchHelper* helper = zn_TouchHelper::Instance();
  const int id = helper ? helper->GetUsableTouch() : -1;
  if (id < 0) return;
  m_TouchID = id;
  for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
    const Engine::Touch& touch = Engine::Input::GetTouch(i);
    if (touch.fingerId != id) continue;
    const bool moved = touch.phase == Engine::TouchPhase::Moved;
    // A finger resting on the screen reads 0, so the view stops when the finger does.
    Horizontal = moved ? touch.deltaPosition.x : 0.0f;
    Vertical = moved ? touch.deltaPosition.y : 0.0f;
    return;
  }
}

// For example, 20 pixels at sensitivity 3 in a 0.02 second frame give 1.2.
Engine::Vector2 zn_TouchPad::GetInput(float sensitivity) const {
  const float dt = Engine::Time::DeltaTime();
  return {Horizontal * sensitivity * dt, Vertical * sensitivity * dt};
}
