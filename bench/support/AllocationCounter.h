#pragma once
// Counts the allocations made through the global operator new of a benchmark program that uses
// this, so a benchmark can report allocations per frame (on hot paths the target is none).
namespace Bench {

// Allocations the calling thread has made since it started.
long AllocationCount();

}  // namespace Bench
