#pragma once
// Joins the adverts to the game's places that show them: the interstitials before and after a
// battle, and every rewarded advert the game asks for (the menu's coins, armour and grenades, the
// arsenal's parts, a new daily task, the battle's tripled coins), which all go through the
// currency's rewarded-advert entry. Run by the advert start-up step after the viewer's set-up.
namespace Source::Scripts::Advert {

void InstallAdvertHooks();

}  // namespace Source::Scripts::Advert
