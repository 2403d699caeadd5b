#pragma once
// Reading back what the stand-in save writer (CunD_save_stub.cpp) wrote; goes with it.
#include <string>

namespace cundsave {
/// Whether the save file in the data folder reads back; its day counter goes to jhTime.
bool ReadsBack(const std::string& fileName, int& jhTime);
}  // namespace cundsave
