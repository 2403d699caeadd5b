// Feeds arbitrary bytes to the save reader: the raw graph reader, then the typed decode of the
// test record graph. Neither may crash, leak or allocate beyond its bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/NrbfTyped.h"
#include "support/NrbfFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto any = engine::nrbf::Read(bytes);
    if (any.graph) engine::nrbf::Write(*any.graph);  // whatever was read can be written again
    nrbftest::Chest chest;
    engine::nrbf::ReadRecord(bytes, nrbftest::TestSchema(), chest);
    return 0;
}
