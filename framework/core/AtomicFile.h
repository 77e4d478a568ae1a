#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Writes `bytes` as the whole content of `fileName`, creating its folder when missing. The bytes
// go to a temporary file in the same folder, which is flushed and then renamed over the target,
// so the target is either its old content or exactly the new bytes, never a truncated mix; the
// temporary file is removed on failure. A file name that is empty, "." or ".." throws
// std::invalid_argument; a failed write throws std::runtime_error naming the file.
void WriteFileAtomically(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

} // namespace game
