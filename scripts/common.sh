# Shared by scripts/play and scripts/test: configures and builds one build folder.
# Usage: korvex_build <build-dir> <build-type> [extra cmake args...]
korvex_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
korvex_jobs=$(nproc 2>/dev/null || echo 2)

korvex_build() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$korvex_root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" --parallel "$korvex_jobs"
}
