/*
 * Keeps both settings in a runtime service made on first use, so Runtime::Reset brings the
 * defaults back.
 */
#include "engine/Quality.h"

#include "engine/Runtime.h"

namespace engine {
namespace {
struct QualityState {
    int level = Quality::kDefaultLevel;
    int frameRate = Quality::kDefaultFrameRate;
};
QualityState& state() { return Runtime::Get().Service<QualityState>(); }
}  // namespace

int Quality::Level() { return state().level; }
void Quality::SetLevel(int level) { state().level = level; }
int Quality::TargetFrameRate() { return state().frameRate; }
// Zero or a negative rate selects the default of 30.
void Quality::SetTargetFrameRate(int fps) { state().frameRate = fps > 0 ? fps : kDefaultFrameRate; }

}  // namespace engine
