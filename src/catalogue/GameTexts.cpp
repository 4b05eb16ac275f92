/*
 * Reads the list of bot names and keeps one shared copy, loaded on first use or put in place by
 * Override.
 */
#include "catalogue/GameTexts.h"

#include "catalogue/LoadOnce.h"
#include "catalogue/RecordFields.h"

void ReadFields(Catalogue::FieldReader& r, GameTexts& out) {
  if (!r.Required("RandomNames", out.RandomNames, Catalogue::NonEmpty())) return;
  for (std::size_t i = 0; i < out.RandomNames.size(); ++i) {
    // The loop carries on after a blank name, so a list with blanks at positions 1 and 2 fails
    // under both indexes.
    if (out.RandomNames[i].empty()) r.Fail("RandomNames[" + std::to_string(i) + "]", "must not be empty");
  }
}

namespace {
Catalogue::LoadOnce<GameTexts> g_texts("GameTexts");
}  // namespace

const GameTexts& GameTexts::Instance() { return g_texts.Get(); }
void GameTexts::Override(GameTexts texts) { g_texts.Override(std::move(texts)); }

bool GameTexts::FromJson(const nlohmann::json& json, GameTexts& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}
