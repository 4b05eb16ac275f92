#pragma once
// The process's resident memory as the operating system reports it, for the soak runs and the
// memory benchmarks. Kilobytes; 0 where the system does not say.
namespace Engine {

long ResidentKb();      // now (VmRSS)
long PeakResidentKb();  // the most so far (VmHWM)

}  // namespace Engine
