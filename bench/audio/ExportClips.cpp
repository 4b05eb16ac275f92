// korvex_audio_export FOLDER: synthesises every named clip and writes FOLDER/<name>.wav.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/audio/Clips.h"

int main(int argc, char** argv) {
  // Exit codes tell the failures apart: 2 for a wrong argument count, 1 for a file that could not
  // be written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvex_audio_export FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const auto start = std::chrono::steady_clock::now();
  // All clips are built before the write loop, so the printed time leaves out the disk.
  Engine::Audio::Clips::SynthesizeAll();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("synthesised %zu clips in %.1f ms\n", Engine::Audio::Recipes().size(), ms);
  for (const std::string& name : Engine::Audio::Clips::Names()) {
    std::string error;
    // The first failed write ends the run; files already written stay.
    if (!Engine::Audio::Clips::Get(name)->WriteWav(folder / (name + ".wav"), &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
