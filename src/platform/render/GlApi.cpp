/*
 * Resolves the listed entry points one by one through the loader; a failed lookup leaves that
 * pointer null, but the rest are still tried.
 */
#include "platform/render/GlApi.h"

#include <string>

namespace Engine::Render::Gl {

bool Api::Load(ProcLoader loader, const char** missing) {
  // Returns before `missing` is written, so the caller keeps its initial value.
  if (!loader) return false;
  bool ok = true;
#define KORVEX_GL_LOAD(ret, name, params)                                   \
  name = reinterpret_cast<ret(*) params>(loader("gl" #name));               \
  if (!name && ok) {                                                        \
    ok = false;                                                             \
    if (missing) *missing = "gl" #name;                                     \
  }
  KORVEX_GL_FUNCTIONS(KORVEX_GL_LOAD)
#undef KORVEX_GL_LOAD
  return ok;
}

}  // namespace Engine::Render::Gl
