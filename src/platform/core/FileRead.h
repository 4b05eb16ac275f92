#pragma once
// Whole files read into memory under a size cap. The cap is enforced while reading, not only from
// the size the file system reports, so a file that grows, a device or a pipe cannot fill memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The bytes of `file`, or nullopt with `error` ("cannot be read", "is larger than N bytes").
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error = nullptr);

}  // namespace Engine
