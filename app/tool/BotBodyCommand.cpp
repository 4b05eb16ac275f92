// The bots' body content (template, body layout, weapon models for every tier's weapon), run under
// `korvex-tool check`.
#include "ToolCommand.h"
#include "botbody/BotBodyContentCheck.h"

KORVEX_CONTENT_CHECK(botbody) { return BotBodyContent::CheckShipped(); }
