/*
 * Turns trigger events into burn damage, with separate bookkeeping for players and bots. Players
 * in a Repeting zone are listed with the time of their next tick, and Update() deals those ticks
 * itself. Bots are only listed to keep entry and exit paired, as their own health runs the
 * repeated damage once started. SetInfo() has to come before a bot enters, because bots burn only
 * in a fire marked as caused by a participant.
 */
#include "weapons/zn_DamageArea.h"

#include <algorithm>

#include "catalogue/WeaponData.h"
#include "damage/zn_PlayerHealthManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"

void zn_DamageArea::SetInfo(const std::string& from, bool network) {
  isPlayerCaused = true;
  isNetwork = network;
  DamageData info;
  info.Actor = Engine::OfflineRoom::LocalPlayer().actorNumber;
  info.Cause = DamageCause::Player;
  info.From = from;
  cacheInformation = std::move(info);
}

DamageData zn_DamageArea::CreditedFire() const {
  // With no stored record a blank one is used, so the zone's position and the fire weapon can
  // still be filled in.
  DamageData info = cacheInformation.value_or(DamageData{});
  info.Direction = transform().Position();
  // An id below 1 is not taken over, and GunID then keeps the value it had in the record.
  if (const int fireId = WeaponData::GetWeaponID(kFireWeaponName); fireId >= 1) info.GunID = fireId;
  return info;
}

void zn_DamageArea::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) {
    if (auto* health = object.GetComponent<zn_PlayerHealthManager>()) PlayerEntered(*health);
  } else if (object.CompareTag("AI") && !isNetwork && isPlayerCaused) {
    if (auto* health = object.transform().Root().gameObject().GetComponent<IBotAreaDamageable>()) BotEntered(*health);
  }
}

void zn_DamageArea::PlayerEntered(zn_PlayerHealthManager& health) {
  if (m_Type == AreaType::OneTime) {
    DamageData d;
    d.Damage = static_cast<float>(Damage);
    d.Direction = transform().Position();
    d.Cause = DamageCause::Fire;
    health.GetDamage(d);
    return;
  }
  // A player already listed is skipped, so a second enter event neither adds an extra burn nor
  // moves the next tick.
  const auto listed = std::find_if(AllHitted.begin(), AllHitted.end(), [&](const BurningPlayer& p) { return p.health == &health; });
  if (listed != AllHitted.end()) return;
  // Listed before the first tick, because that tick may end the player's life and change the list.
  // Entering at 10.0 burns at once and sets the next tick to 11.0.
  AllHitted.push_back({&health, Engine::Time::GameTime() + kTickSeconds});
  Tick(health);
}

void zn_DamageArea::BotEntered(IBotAreaDamageable& health) {
  const auto listed = std::find_if(AIHitted.begin(), AIHitted.end(), [&](const auto& bot) { return bot.Get() == &health; });
  if (listed != AIHitted.end()) return;
  health.DoRepetingDamage(Damage, kTickSeconds, CreditedFire());
  AIHitted.emplace_back(health);
}

void zn_DamageArea::Tick(zn_PlayerHealthManager& health) const {
  DamageData d;
  if (isPlayerCaused) {
    d = CreditedFire();
  } else {
    d.Cause = DamageCause::Map;
  }
  d.Damage = static_cast<float>(Damage);
  health.GetDamage(d);
}

void zn_DamageArea::Update() {
  const double now = Engine::Time::GameTime();
  // Ticks may take a player's life and so change the list: walk it by index.
  for (std::size_t i = 0; i < AllHitted.size(); ++i) {
    BurningPlayer& burning = AllHitted[i];
    zn_PlayerHealthManager* health = burning.health.Get();
    if (!health || now < burning.nextTick) continue;
    // Advanced from the due time, not from now, so late frames do not stretch the rhythm: a tick
    // due at 11.0 but dealt at 11.02 is followed by one at 12.0. It is also set before Tick(),
    // after which the reference into the list may no longer hold.
    burning.nextTick += kTickSeconds;
    Tick(*health);
  }
  // Players whose health is gone are removed after the walk, so no index shifts during it.
  std::erase_if(AllHitted, [](const BurningPlayer& p) { return !p.health; });
}

void zn_DamageArea::OnTriggerExit(Engine::Collider& other) {
  Engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) {
    // A OneTime zone never lists players, so there is nothing to take out.
    if (m_Type != AreaType::Repeting) return;
    const auto* health = object.GetComponent<zn_PlayerHealthManager>();
    std::erase_if(AllHitted, [&](const BurningPlayer& p) { return !p.health || p.health == health; });
  } else if (object.CompareTag("AI") && !isNetwork) {
    auto* health = object.transform().Root().gameObject().GetComponent<IBotAreaDamageable>();
    if (!health) return;
    const auto listed = std::find_if(AIHitted.begin(), AIHitted.end(), [&](const auto& bot) { return bot.Get() == health; });
    if (listed == AIHitted.end()) return;
    AIHitted.erase(listed);
    // Only a Repeting zone stops the bot's burning on exit; after a OneTime zone it is left to the
    // bot's health.
    if (m_Type == AreaType::Repeting) health->CancelRepetingDamage();
  }
}

void zn_DamageArea::OnDisable() {
  cacheInformation.reset();
  // Players stop burning with the zone; bots burn on until their health cancels it.
  AllHitted.clear();
}
