#pragma once
// The battle-pass experience of the current season: one stored counter, read on first use and held
// afterwards. Every change is written (and flushed) at once and announced by Updated.
#include "platform/core/Event.h"

namespace Source::Scripts::BattlePass {

class Experience {
 public:
  // The held points; the first read loads them from the store (0 when never stored).
  static int Points();
  // Stores the points, saves them and raises Updated.
  static void SetPoints(int value);
  static void Add(int value) { SetPoints(Points() + value); }
  static void Reset() { SetPoints(0); }
  // True once the points were read or set in this run.
  static bool IsLoaded();

  static Engine::Event<>& Updated();
};

}  // namespace Source::Scripts::BattlePass
