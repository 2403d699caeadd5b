// layoutcheck --layout FILE --image FILE [--expect-text TEXT]... [--expect-missing U+XXXX]...
// Prints every broken rule of the screen and exits 1 when there is one, 2 on unreadable input.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "layoutcheck/LayoutCheck.h"

namespace {
// Binary mode keeps the picture's bytes from newline translation. An empty file still reads
// successfully as an empty string and is refused later by the parser or decoder.
bool readFile(const char* file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const char *layoutFile = nullptr, *imageFile = nullptr;
    layoutcheck::Expectations expect;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Every option takes a value, so this is tested before the name is looked at: an unknown
        // option standing last is reported as needing a value.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) {
            std::fprintf(stderr, "layoutcheck: %s needs a value\n", a);
            return 2;
        }
        // Steps over the value, which is taken as it stands even if it looks like an option:
        // `--expect-text --image` expects the text "--image". A repeated --layout or --image
        // replaces the earlier one, while the expectations add up.
        ++i;
        if (!std::strcmp(a, "--layout"))
            layoutFile = v;
        else if (!std::strcmp(a, "--image"))
            imageFile = v;
        else if (!std::strcmp(a, "--expect-text"))
            expect.texts.push_back(v);
        else if (!std::strcmp(a, "--expect-missing"))
            expect.missing.push_back(v);
        else {
            std::fprintf(stderr, "layoutcheck: unknown option %s\n", a);
            return 2;
        }
    }
    // Also reached when there are no arguments at all, since the loop then never runs.
    if (!layoutFile || !imageFile) {
        std::fprintf(stderr,
                     "usage: layoutcheck --layout FILE --image FILE [--expect-text TEXT]... "
                     "[--expect-missing U+XXXX]...\n");
        return 2;
    }
    std::string layoutText, imageBytes, error;
    if (!readFile(layoutFile, layoutText)) {
        std::fprintf(stderr, "layoutcheck: cannot read %s\n", layoutFile);
        return 2;
    }
    if (!readFile(imageFile, imageBytes)) {
        std::fprintf(stderr, "layoutcheck: cannot read %s\n", imageFile);
        return 2;
    }
    // `error` is shared by both readers; each failure is printed at once, before the other could
    // overwrite it.
    auto layout = layoutcheck::ParseLayout(layoutText, error);
    if (!layout) {
        std::fprintf(stderr, "layoutcheck: %s: %s\n", layoutFile, error.c_str());
        return 2;
    }
    auto image = layoutcheck::DecodeImage(imageBytes, error);
    if (!image) {
        std::fprintf(stderr, "layoutcheck: %s: %s\n", imageFile, error.c_str());
        return 2;
    }
    // From here on both inputs are readable, so the exit code speaks only of the screen: 1 for
    // broken rules, 0 for none.
    auto problems = layoutcheck::Check(*layout, *image, expect);
    for (auto& p : problems) std::fprintf(stderr, "layoutcheck: %s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "layoutcheck: %zu problems on %s\n", problems.size(), imageFile);
        return 1;
    }
    std::printf("layoutcheck: %zu controls on %s keep the layout rules\n", layout->controls.size(),
                imageFile);
    return 0;
}
