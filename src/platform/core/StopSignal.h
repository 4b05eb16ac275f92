#pragma once
// SIGINT and SIGTERM as a request to stop. The handler only records which signal came; the main
// loop polls it between frames, so the game still ends through its normal shutdown (last save,
// snapshot, log line) instead of dying in the middle of a write.
namespace Engine::StopSignal {

// Installs the handlers for SIGINT and SIGTERM. Each is one-shot: a second signal of the same kind
// ends the process at once, so a shutdown that hangs can still be interrupted.
void Install();
// The signal received since Install (SIGINT or SIGTERM), or 0. Safe to poll every frame.
int Received();

}  // namespace Engine::StopSignal
