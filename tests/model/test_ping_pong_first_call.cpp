// The ping-pong morph's state at program start holds frame 0 as `from`, so
// the run's first pairs that contain frame 0 draw frame 0 in place. This
// needs the state untouched by any other call: it is this program's only test.
#include "line_art_model.h"
#include "morph_expectations.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PingPongFirstCall, PairsWithFrame0DrawFrame0UntilAPairWithoutIt) {
    const TestModel model{
        {{10, 20, 30, 40}}, {{0, 0, 1, 1}},        {{0, 0, 1, 1}},
        {{0, 0, 1, 1}},     {{0, 0, 1, 1}},        {{500, 400, 300, 200}},
        {{0, 0, 1, 1}},     {{64, 128, 256, 512}}, {{640, 32, 16, 8}},
    };
    // Frame 0 toward frame 0 is frame 0 at every phase, and the swap at 63 ->
    // 64 exchanges 0 with 0; (7, 8) then resets to its own pair.
    const std::vector<PingPongStep> steps = {
        {0, 5, 30, 60, 0, 0, 28.0 / 60},
        {5, 0, 63, 60, 0, 0, 1},
        {0, 7, 64, 60, 0, 0, 0},
        {7, 8, 68, 60, 7, 8, 4.0 / 60},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        checkPingPongStep(model.get(), steps[i], 0, 0);
    }
}

} // namespace
