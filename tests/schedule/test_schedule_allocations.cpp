// The schedule with the real drawing operations allocates nothing, frame after
// frame, over the whole demo.
#include "allocation_counter.h"
#include "cue_schedule.h"
#include "demo_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(ScheduleAllocations, CounterSeesAnAllocation) {
    if (!allocationCountingAvailable()) {
        GTEST_SKIP() << "no way to count allocations in this build";
    }
    startCountingAllocations();
    void *volatile block = std::malloc(16);
    const long counted = stopCountingAllocations();
    std::free(block);
    EXPECT_EQ(counted, 1);
}

TEST(ScheduleAllocations, NoneOverTheWholeDemo) {
    if (!allocationCountingAvailable()) {
        GTEST_SKIP() << "no way to count allocations in this build";
    }
    const LineArtModel *demo = &demoModel(QUILLMERE_DEMO_MODEL);
    // One frame first, so nothing the first call might set up lazily (in the
    // C library, say) is taken for the schedule's own doing.
    runCueSchedule(demo, 46001);
    for (const LineArtModel *model : {demo, static_cast<const LineArtModel *>(nullptr)}) {
        startCountingAllocations();
        for (uint32_t elapsed = 0; elapsed <= 196000; elapsed += 10) {
            runCueSchedule(model, elapsed);
        }
        EXPECT_EQ(stopCountingAllocations(), 0)
            << (model != nullptr ? QUILLMERE_DEMO_MODEL : "null model");
    }
}

} // namespace
