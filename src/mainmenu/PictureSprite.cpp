/*
 * Converts a picture of three or four channels into an RGBA image and hands out a sprite that
 * points to it, keeping both until a different picture comes.
 */
#include "mainmenu/PictureSprite.h"

#include <algorithm>

namespace Source::Scripts::UI {

const Engine::UI::Sprite& PictureSprite::From(const Tavrin::PersistentTypes::Texture& picture) {
  if (picture == source_) return sprite_;
  // Remembered before the checks, so a picture that is turned down is not examined again on the
  // next call.
  source_ = picture;
  image_.reset();
  sprite_ = {};
  if (!picture || picture->Empty() || (picture->channels != 3 && picture->channels != 4)) return sprite_;
  image_ = std::make_unique<Engine::Render::Image>(picture->width, picture->height, Engine::Render::PixelFormat::Rgba8);
  auto& out = image_->MutablePixels();
  const auto channels = static_cast<std::size_t>(picture->channels);
  const std::size_t count = static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height);
  // The second condition stops where the source bytes run out: a 2 by 2 picture of three channels
  // with only 9 bytes converts three pixels.
  for (std::size_t i = 0; i < count && (i + 1) * channels <= picture->pixels.size(); ++i) {
    const std::uint8_t* in = &picture->pixels[i * channels];
    std::copy(in, in + 3, &out[i * 4]);
    out[i * 4 + 3] = channels == 4 ? in[3] : 255;
  }
  image_->Touch();
  sprite_ = Engine::UI::Sprite{image_.get(), {0.0f, 0.0f}, {1.0f, 1.0f}};
  return sprite_;
}

}  // namespace Source::Scripts::UI
