/*
 * Formats the time-to-kill seconds with two decimals, so 1.5 becomes "1.50s".
 */
#include "match/zn_PlayerUI.h"

#include "platform/core/Format.h"

void zn_PlayerUI::SetTTKText(float seconds) { ttkText_ = Engine::Format("{0:F2}s", seconds); }
