/*
 * Presents a practice dummy as a marked bot by passing its hits on as health changes.
 */
#include "battleviews/TargetDummyMarks.h"

#include "battleviews/IndicatorsController.h"
#include "damage/TargetDummy.h"
#include "platform/core/GameObject.h"

namespace Source::Scripts::UI {

void TargetDummyMarks::Attach(TargetDummy& dummy, IndicatorsController& indicators) {
  auto& marks = dummy.gameObject().AddComponent<TargetDummyMarks>();
  marks.dummy_ = dummy;
  // The subscription is stored in the component its callback refers to. It is made before the
  // indicators start tracking.
  marks.hits_ = dummy.OnHit().Subscribe([&marks](const DummyHit&) { marks.healthChanged_.Raise(marks.Health()); });
  indicators.Track(marks);
}

float TargetDummyMarks::Health() const {
  const TargetDummy* dummy = dummy_.Get();
  // Reads as zero once the dummy is gone.
  return dummy ? static_cast<float>(dummy->Health()) : 0.0f;
}

float TargetDummyMarks::MaxHealth() const { return static_cast<float>(TargetDummy::kMaxHealth); }

}  // namespace Source::Scripts::UI
