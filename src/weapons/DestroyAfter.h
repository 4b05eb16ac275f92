#pragma once
// Removing effects after a while. DestroyAfter destroys its object `destroyAfter` seconds after it
// starts (never when 0 or less); Desactive() turns the object off at once (animation events).
// DecalDestroyer removes a decal `lifeTime` seconds after each time it is enabled: back to the
// match's pool when it came from one and `Pooled`, else destroyed.
#include "platform/core/Component.h"

class DestroyAfter : public Engine::Component {
 public:
  float destroyAfter = 15;  // seconds

  void Start() override;
  void Desactive();
};

class DecalDestroyer : public Engine::Component {
 public:
  bool Pooled = true;
  float lifeTime = 5;  // seconds

  // Counted down per frame rather than by a routine: bullets leave decals all the time, and a
  // routine would allocate for each.
  void OnEnable() override { remaining_ = lifeTime; }
  void Update() override;

 private:
  float remaining_ = 0;
};
