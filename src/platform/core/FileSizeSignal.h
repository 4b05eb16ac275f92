#pragma once
// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ, which ends the process by
// default. Ignored, such a write fails with EFBIG instead, and whoever wrote handles it like a full
// disk: a save or snapshot fails and is retried, a log line is lost. A disposition someone else
// chose is left alone. Call it before the first file write that matters (the game does at boot,
// the preference store when it opens).
namespace Engine {

void IgnoreFileSizeSignal();

}  // namespace Engine
