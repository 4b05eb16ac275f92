/*
 * Keeps the current touch look pad in one shared slot that pads claim and release.
 */
#include "controls/LookSources.h"

#include "match/SceneInstance.h"

namespace {
SceneInstance<zn_TouchLookPad> g_pad("zn_TouchLookPad");
}

zn_TouchLookPad* zn_TouchLookPad::Instance() { return g_pad.Get(); }
void zn_TouchLookPad::Claim() { g_pad.Claim(*this); }
void zn_TouchLookPad::Release() { g_pad.Release(*this); }
