#include "weapons/DestroyAfter.h"

#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"

void DestroyAfter::Start() {
  if (destroyAfter > 0.0f) Engine::Destroy(gameObject(), destroyAfter);
}

void DestroyAfter::Desactive() { gameObject().SetActive(false); }

void DecalDestroyer::OnEnable() { StartRoutine(Remove()); }

Engine::Routine DecalDestroyer::Remove() {
  co_await Engine::WaitSeconds(lifeTime);
  if (!Pooled || !zn_ObjectPooling::Release(gameObject())) Engine::Destroy(gameObject());
}
