// The online person text as other players' games send it through the server: FRen::SCNetRen
// refuses it or builds a person, never anything else; a person it builds writes a text
// (FRen::SCNetS) that it reads again, with the same name, sex and appearance code.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "persons/FRen.h"

namespace {
constexpr size_t kMaxInput = 8192;  // twice the longest text the reader takes
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzgame::DefaultMaxLen(argc, argv, kMaxInput);
    fuzzgame::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto& f = FRen::GO();
    Sp<DRen> r = f.SCNetRen(text);
    if (!r) return 0;
    Sp<DRen> back = f.SCNetRen(f.SCNetS(*r));
    if (!back) fuzzgame::Fail("the text of a person read from a text is refused");
    if (back->Name != r->Name || back->IsMan != r->IsMan || back->MoxingS != r->MoxingS)
        fuzzgame::Fail("a person read from a text reads back as another");
    return 0;
}
