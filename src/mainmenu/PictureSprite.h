#pragma once
// A downloaded picture (news, promotion and game icons) as a UI sprite. The picture is converted once
// and again only when another picture is given, so a view may hand it its picture every frame.
#include <memory>

#include "persistence/PersistentTypes.h"
#include "platform/render/Image.h"
#include "platform/ui/Sprite.h"

namespace Source::Scripts::UI {

class PictureSprite {
 public:
  // The sprite of `picture`; an invalid sprite for none or an empty picture.
  const Engine::UI::Sprite& From(const Tavrin::PersistentTypes::Texture& picture);

 private:
  Tavrin::PersistentTypes::Texture source_;
  std::unique_ptr<Engine::Render::Image> image_;
  Engine::UI::Sprite sprite_;
};

}  // namespace Source::Scripts::UI
