#include "weapons/DestroyAfter.h"

#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void DestroyAfter::Start() {
  if (destroyAfter > 0.0f) Engine::Destroy(gameObject(), destroyAfter);
}

void DestroyAfter::Desactive() { gameObject().SetActive(false); }

void DecalDestroyer::Update() {
  remaining_ -= Engine::Time::DeltaTime();
  if (remaining_ > 0.0f) return;
  remaining_ = lifeTime;  // a destroyed decal lives out this frame: do not ask twice
  if (!Pooled || !zn_ObjectPooling::Release(gameObject())) Engine::Destroy(gameObject());
}
