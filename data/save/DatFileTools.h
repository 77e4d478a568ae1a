#pragma once
// The save file's bytes: whole-file reads and atomic writes, and the binary object format.
#include "data/save/SaveRecords.h"
#include "engine/serialization/Nrbf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DatFileTools {
public:
    // The whole file; a missing file throws "不存在路径：" + path + "!".
    static std::vector<uint8_t> ReadFormDat(const std::string& path);
    // Writes to a temporary file beside the target and renames it over the target, so an
    // interrupted write leaves the old file whole.
    static void SaveToDat(const std::string& path, const std::vector<uint8_t>& bytes);
    // The record as one MS-NRBF stream, followed by zero bytes up to the memory buffer's
    // capacity (the smallest 256 * 2^k that holds it), as the stream writer leaves it.
    static std::vector<uint8_t> Object2Bytes(const SaveDataV10& data);
    // The object graph of the bytes; throws engine::nrbf::FormatError when they are not one.
    static engine::nrbf::Graph Bytes2Object(const std::vector<uint8_t>& bytes);
    // The save record of a graph whose root is a SaveDataV10, found by member names; throws
    // engine::nrbf::FormatError for any other graph.
    static SaveDataV10 ToSaveDataV10(const engine::nrbf::Graph& graph);
};

} // namespace game
