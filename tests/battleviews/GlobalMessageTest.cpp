// The sliding message: it comes down from above the top edge, stays, goes back up in 0.3 s and
// hides; a second message during a display starts again from the top; a second copy removes
// itself.
#include <gtest/gtest.h>

#include "battleviews/GlobalMessage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"

namespace Source::Scripts::UI {
namespace {

// Needs no battle: one object with the message, and the presentation system added to the loop for
// the test's length.
class GlobalMessageTest : public Testing::EngineFixture {
 protected:
  GlobalMessageTest() {
    presentation_ = std::make_unique<Engine::Presentation>();
    loop_->AddSystem(*presentation_);
    Engine::GameObject::Create("Message").AddComponent<GlobalMessage>();
  }
  ~GlobalMessageTest() override {
    // The loop was given a reference to the system, so it is taken out before the member is
    // destroyed. The world goes next, while the presentation still exists.
    loop_->RemoveSystem(*presentation_);
    world_.reset();
  }
  GlobalMessage& Message() { return *GlobalMessage::Instance(); }
  std::unique_ptr<Engine::Presentation> presentation_;
};

TEST_F(GlobalMessageTest, SlidesInStaysAndSlidesOut) {
  GlobalMessage::ShowMessage("Saved", 2.0f);
  EXPECT_EQ(Message().Message().Text(), "Saved");
  EXPECT_FALSE(Message().isDone());
  EXPECT_EQ(Message().Position(), GlobalMessage::START_POS);
  // The samples fall at 0.2, 1.7, 2.2 and 2.6 seconds of a 2 second message: coming down, resting,
  // going up, and finished, since the way up ends at about 2.3.
  Seconds(0.2f);
  const float early = Message().Position().y;
  EXPECT_LT(early, GlobalMessage::START_POS.y);
  EXPECT_GT(early, GlobalMessage::END_POS.y);
  Seconds(1.5f);
  EXPECT_EQ(Message().Position(), GlobalMessage::END_POS) << "arrived and staying";
  Seconds(0.5f);
  EXPECT_GT(Message().Position().y, GlobalMessage::END_POS.y) << "on its way up";
  Seconds(0.4f);
  EXPECT_TRUE(Message().isDone());
  EXPECT_EQ(Message().Position(), GlobalMessage::START_POS);
}

TEST_F(GlobalMessageTest, ANewMessageRestartsFromTheTopAndASecondCopyGoes) {
  GlobalMessage::ShowMessage("First", 2.0f);
  Seconds(1.5f);
  ASSERT_EQ(Message().Position(), GlobalMessage::END_POS);
  GlobalMessage::ShowMessage("Second", 2.0f);
  EXPECT_EQ(Message().Message().Text(), "Second");
  EXPECT_EQ(Message().Position(), GlobalMessage::START_POS);
  Frames(1);
  // One frame later the message is still far above its resting place, so the slide runs anew and
  // does not jump to the end.
  EXPECT_GT(Message().Position().y, GlobalMessage::END_POS.y + 100.0f);

  GlobalMessage* first = &Message();
  // Held as a Ref because the copy destroys itself: the Ref then tests false, where a plain
  // reference would be left pointing at a removed component.
  const Engine::Ref<GlobalMessage> second = Engine::GameObject::Create("Another").AddComponent<GlobalMessage>();
  Frames(1);
  EXPECT_EQ(GlobalMessage::Instance(), first);
  EXPECT_FALSE(second) << "the second copy removed itself";
}

}  // namespace
}  // namespace Source::Scripts::UI
