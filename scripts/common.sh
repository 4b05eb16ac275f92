# Shared by scripts/play and scripts/test: configures and builds one build folder.
# Usage: korvex_build <build-dir> <build-type> [--target "name..."] [extra cmake args...]
# Without --target every target is built.
korvex_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
korvex_jobs=$(nproc 2>/dev/null || echo 2)

korvex_build() {
  local dir=$1 type=$2
  shift 2
  local targets=()
  if [ "${1:-}" = "--target" ]; then
    read -r -a targets <<<"$2"
    targets=(--target "${targets[@]}")
    shift 2
  fi
  local launcher=()
  # A compiler cache, when the machine has one, makes rebuilds of other checkouts cheap.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$korvex_root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" --parallel "$korvex_jobs" "${targets[@]}"
}
