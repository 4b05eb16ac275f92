#pragma once
// The support command "loc": what the game would show for a key, or what the Arabic fixing makes
// of a text.
//   loc KEY [--lang NAME]   the translation in NAME (default: the default language), UTF-8
//   loc --arabic TEXT       TEXT after the Arabic fixing a lookup applies
#include <ostream>
#include <string>
#include <vector>

namespace Tavrin::Localization {

// Returns the exit code: 0 done; 1 the lookup had to fall back (what the game would show is still
// printed: the default language's text, or the key) and the reasons are logged; 2 bad arguments
// (explained on `err`).
int RunLocCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace Tavrin::Localization
